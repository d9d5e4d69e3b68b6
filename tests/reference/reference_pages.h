// Test-only copies of the page commands that run the reference kernels. Each
// reads, checks, writes and focuses exactly as its shipped twin in pages/, and
// shares the shipped readers, checks and writers; only the kernel calls
// differ. So a page-level difference points at a kernel.
//
//   MemoryPageForm form({{1011, "10"}, {1009, "15"}});
//   reference::ErlangBBlockingCommand(form);   form.Text(1006) -> "3.650"
#ifndef ZANDREL_TESTS_REFERENCE_REFERENCE_PAGES_H_
#define ZANDREL_TESTS_REFERENCE_REFERENCE_PAGES_H_

#include "pages/page_form.h"

namespace zandrel::reference {

void ErlangBBlockingCommand(PageForm& form);
void ErlangBLinesCommand(PageForm& form);
void ErlangBTrafficCommand(PageForm& form);

void ExtendedErlangBBlockingCommand(PageForm& form);
void ExtendedErlangBLinesCommand(PageForm& form);
void ExtendedErlangBTrafficCommand(PageForm& form);

void ErlangCWaitingCommand(PageForm& form);
void ErlangCLinesCommand(PageForm& form);
void ErlangCTrafficCommand(PageForm& form);
void ErlangCWaitTimeCommand(PageForm& form);
void ErlangCLinesForWaitTimeCommand(PageForm& form);
void ErlangCLinesForQueueLengthCommand(PageForm& form);
void ErlangCWaitBeyondCommand(PageForm& form);
void ErlangCLinesForWaitBeyondCommand(PageForm& form);

}  // namespace zandrel::reference

#endif  // ZANDREL_TESTS_REFERENCE_REFERENCE_PAGES_H_
