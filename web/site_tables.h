// Everything the browser page needs to draw the three pages, as one JSON
// object: the catalogue (pages, fields, commands, outputs) and, for each page,
// the window's controls, focus cycle and routed buttons; and staffing's
// inputs and outputs (staffing/staffing.h), which have no window. The page
// builds its tabs, labels, fields and buttons from this alone, so no caption is
// written twice.
//
//   SiteTablesJson() ->
//     {"pages": [{"name": "erlang-b", "title": "Erlang B V4.0",
//        "fields": [{"name": "traffic", "id": 1011,
//                    "label": "Traffic:a(erl)"}, ...],
//        "outputs": [...], "commands": [{"name": "blocking", "button": 1008,
//        "caption": "Traffic:a,Lines:n -> Blocking:B ", "reads": [1011, 1009],
//        "writes": [1006], "readers": ["quantity", "quantity"]}, ...],
//        "controls": [{"id": 1000, "kind": "label", "align": "left",
//                      "caption": "", "x": 31, "y": 42, "w": 300, "h": 18},
//                     {"id": 1004, "kind": "field", "scrolls": false, ...},
//                     {"id": 1018, "kind": "group", "caption": "Input", ...},
//                     ...],
//        "cycle": [[1011, 1009], [1009, 1004], [1006, 0], [1004, 1011]],
//        "routes": [1008, 1003, 1002]}, ...],
//      "staffing": {"name": "staffing", "title": "Staffing",
//        "command": "staffing", "caption": "Calls,AHT,Service level -> Agents",
//        "fields": [{"name": "calls", "id": 1, "label": "Calls",
//                    "about": "calls offered in the interval",
//                    "required": true, "words": []}, ...,
//                   {"name": "service-level-of", ..., "required": false,
//                    "words": ["offered", "answered"]}, ...],
//        "outputs": [{"name": "traffic", "id": 11, "label": "Traffic (erl)",
//                     "about": "calls x AHT / (interval-minutes x 60)"}, ...],
//        "summary": [{"name": "rows", "label": "Rows", "about": "rows of the
//                     table", "count": true}, ...]}}   (staffing/day_summary.h)
#ifndef ZANDREL_WEB_SITE_TABLES_H_
#define ZANDREL_WEB_SITE_TABLES_H_

#include <string>
#include <string_view>

#include "pages/page_catalogue.h"

namespace zandrel {

std::string SiteTablesJson();

// How the tables name a reader: "quantity" (TextToNumber), "plain"
// (ParseValue), "word" (a word the command checks: staffing's
// service-level-of).
std::string_view ReaderName(FieldReader reader);

}  // namespace zandrel

#endif  // ZANDREL_WEB_SITE_TABLES_H_
