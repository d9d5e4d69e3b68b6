// The bytes of a CSV input as the reader takes them, whatever the file was
// saved as. Only the first bytes decide:
//
//   EF BB BF (a UTF-8 byte order mark) -> the mark is dropped, the rest
//                                         passes unchanged
//   FF FE (UTF-16 LE, Excel's "Unicode text") or FE FF (UTF-16 BE)
//                                      -> the mark is dropped, the rest is
//                                         decoded to UTF-8
//   anything else                      -> every byte passes unchanged (read
//                                         later as UTF-8 where it is well
//                                         formed, else Windows-1252)
//
//   "\xEF\xBB\xBFtraffic\n"               -> "traffic\n"
//   "\xFF\xFEt\0\r\0\n\0"                 -> "t\r\n"
//   "\xFE\xFF\0t\0\xE9"                   -> "t\xC3\xA9"         (é)
//   "\xFF\xFE\x3D\xD8\x00\xDE"            -> "\xF0\x9F\x98\x80"  (a surrogate
//                                                                 pair: 😀)
//   "\xFF\xFE\x3D\xD8t\0"                 -> "\xEF\xBF\xBDt"     (a lone
//                                                                 surrogate)
//   "\xFF\xFEt\0x"                        -> "t\xEF\xBF\xBD"     (an odd last
//                                                                 byte)
//   "caf\xE9\n", "t\0\r\0" (no mark)      -> unchanged
//
// An unpaired surrogate, or a code unit cut short by the end of the input,
// becomes U+FFFD, as the WHATWG decoder has it. UTF-16 is decoded one
// bounded chunk at a time, joining a code unit or a surrogate pair that two
// reads split; a failed read of the source is passed on.
#ifndef ZANDREL_TABLES_INPUT_ENCODING_H_
#define ZANDREL_TABLES_INPUT_ENCODING_H_

#include "tables/csv.h"

namespace zandrel {

// With marked: once the first read is done, *marked says whether the input
// started with one of the three marks (a spreadsheet's file, whose output
// gets a mark of its own). marked must outlive the source.
CsvSource DecodedInput(CsvSource source, bool* marked = nullptr);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_INPUT_ENCODING_H_
