/*
 * Picks a sentence by the problem's kind and fills in the page's name, or the caller's name for
 * the field with the problem's text and limit.
 */
#include "tables/classic_table_words.h"

#include "tables/message_quote.h"

namespace zandrel {

std::string TableWords(const Problem& problem, std::string_view field) {
  const std::string named(field);
  switch (problem.kind) {
    case ProblemKind::kNoTable:
      return std::string(problem.page->name) + " has no table";
    case ProblemKind::kTableRowsShape:
      return named + " " + QuotedForMessage(problem.text) +
             " is not FROM:TO with whole FROM and TO from 0";
    // Both ends have been read as numbers by the time this kind is set, so the text needs no
    // quoting.
    case ProblemKind::kTableRowsBackward:
      return named + " " + problem.text + ": FROM is above TO";
    case ProblemKind::kTableTooManyRows:
      return named + " " + problem.text + ": a table has at most " +
             problem.detail + " rows";
    case ProblemKind::kTableTargets:
      return named + " " + QuotedForMessage(problem.text) +
             " is not a list of up to " + problem.detail + " targets";
    // Other kinds give an empty string.
    default:
      return {};
  }
}

}  // namespace zandrel
