// Memory inside another process, for the tab control messages that carry
// pointers (TCM_GETITEMA, TCM_GETITEMRECT, TCM_ADJUSTRECT are not marshalled
// between processes).
//
//   RemoteBuffer buffer(process, sizeof(RECT));
//   SendMessageA(tab, TCM_GETITEMRECT, 0, buffer.Address());
//   RECT rect = buffer.Read<RECT>();
#ifndef ZANDREL_TESTS_WINDOW_REMOTE_BUFFER_H_
#define ZANDREL_TESTS_WINDOW_REMOTE_BUFFER_H_

#include <windows.h>

#include <cstddef>

namespace zandrel {

class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, size_t size)
      : process_(process),
        size_(size),
        address_(VirtualAllocEx(process, NULL, size, MEM_COMMIT | MEM_RESERVE,
                                PAGE_READWRITE)) {}
  ~RemoteBuffer() {
    if (address_ != NULL) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  LPARAM Address(size_t offset = 0) const {
    return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset);
  }
  void Write(const void* data, size_t size, size_t offset = 0) const {
    WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data,
                       size, NULL);
  }
  void ReadInto(void* data, size_t size, size_t offset = 0) const {
    ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data,
                      size, NULL);
  }
  template <typename T>
  T Read(size_t offset = 0) const {
    T value{};
    ReadInto(&value, sizeof(T), offset);
    return value;
  }

 private:
  HANDLE process_;
  size_t size_;
  void* address_;
};

}  // namespace zandrel

#endif  // ZANDREL_TESTS_WINDOW_REMOTE_BUFFER_H_
