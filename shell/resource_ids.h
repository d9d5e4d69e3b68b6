// Resource IDs shared by zandrel.rc and the code.
#ifndef ZANDREL_SHELL_RESOURCE_IDS_H_
#define ZANDREL_SHELL_RESOURCE_IDS_H_

#define IDI_ZANDREL 101

#endif  // ZANDREL_SHELL_RESOURCE_IDS_H_
