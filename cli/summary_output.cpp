/*
 * Opens the summary's file in the constructor and reports failure through Problem(), which a
 * caller can check before any work. Write then sends the text and closes the file, so a file takes
 * one Write.
 */
#include "cli/summary_output.h"

#include <cerrno>
#include <cstring>

#include "cli/whole_row_output.h"

namespace zandrel {

namespace {

std::string CannotWrite(const std::string& file, int error) {
  std::string message = "zandrel-cli: cannot write the summary to " + file;
  if (error != 0) message += std::string(": ") + std::strerror(error);
  return message + "\n";
}

}  // namespace

SummaryOutput::SummaryOutput(const std::string& file) : file_(file) {
  if (file_.empty()) return;
  errno = 0;
  out_ = std::fopen(file_.c_str(), "wb");
  if (out_ == nullptr) problem_ = CannotWrite(file_, errno);
}

SummaryOutput::~SummaryOutput() {
  if (out_ != nullptr) std::fclose(out_);
}

bool SummaryOutput::Write(std::string_view text) {
  if (!problem_.empty()) return false;
  if (file_.empty()) return WriteWhole(2, text);
  errno = 0;
  const bool wrote =
      std::fwrite(text.data(), 1, text.size(), out_) == text.size();
  // Closing flushes the buffer, so a full disk may show up only here. out_ is then cleared so that
  // the destructor does not close it again.
  const bool closed = std::fclose(out_) == 0;
  out_ = nullptr;
  if (wrote && closed) return true;
  problem_ = CannotWrite(file_, errno);
  return false;
}

}  // namespace zandrel
