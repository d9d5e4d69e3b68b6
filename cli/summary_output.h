// Where zandrel-cli's --summary writes the day summary of a staffing table:
// standard error, or the file of --summary=FILE, which is opened (and
// emptied) before the table runs, so that a path that cannot be written
// stops the run at once rather than after the day's rows.
//
//   --summary           -> the JSON line on standard error, after the table
//   --summary=day.json  -> the JSON line in day.json
//   --summary=/no/such/day.json
//     -> "zandrel-cli: cannot write the summary to /no/such/day.json: No
//        such file or directory" before any row                  (status 2)
#ifndef ZANDREL_CLI_SUMMARY_OUTPUT_H_
#define ZANDREL_CLI_SUMMARY_OUTPUT_H_

#include <cstdio>
#include <string>
#include <string_view>

namespace zandrel {

class SummaryOutput {
 public:
  // file "" is standard error.
  explicit SummaryOutput(const std::string& file);
  ~SummaryOutput();
  SummaryOutput(const SummaryOutput&) = delete;
  SummaryOutput& operator=(const SummaryOutput&) = delete;

  // "" while the summary can be written; else the message, line break and
  // all.
  const std::string& Problem() const { return problem_; }
  // Writes text whole and closes a file; false with Problem() set when that
  // failed.
  bool Write(std::string_view text);

 private:
  std::string file_;
  std::FILE* out_ = nullptr;
  std::string problem_;
};

}  // namespace zandrel

#endif  // ZANDREL_CLI_SUMMARY_OUTPUT_H_
