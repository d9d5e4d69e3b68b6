// Staffing of one interval for a call-centre planner: calls, AHT and a
// service level in, agents and the queue figures at those agents out, all as
// texts. Without a patience it has no arithmetic of Erlang C of its own: the
// agents and the queue figures are the texts of the Erlang C page's
// commands, run on fields held in memory. With a patience the callers may
// hang up, and the figures are Erlang A's (models/erlang_a.h).
//
//   calls "100", interval-minutes "" (30), aht "180", service level "80",
//   answer within "20"
//     traffic 100 x 180 / 1800 = 10 erl; "P(>T),a,h,T -> n" with P(>T) "20",
//     a "10", h "180", T "20" gives n "14", P(>T) "11.165", Wq "7.836",
//     P(>0) "17.413", Lq "0.435"
//     -> traffic "10.000", agents "14", service level "88.835",
//        waiting "17.413", asa "7.836", queue length "0.435",
//        occupancy "71.429", staff ""
//   the same with max occupancy "70"
//     -> agents "15" (10/14 is above 70 %), the figures of "a,n,h,T -> P(>T)"
//        at n "15", occupancy "66.667"
//   the same with shrinkage "30"  -> staff "20" (14 / 0.7)
//   calls "0"  -> traffic "0.0", agents "0", no queue figures, staff "0"
//                 when a shrinkage is given
//   service level "100" -> message "Service level (%) is out of range
//                 (0 to below 100). > 100", field "service-level"
//   the same with asa target "5"  -> agents "15", the least whose Wq the
//                 page's "Wq,a,h -> n" finds at most 5
//   the same with what-if agents "12" -> the page's figures at 12, no
//                 search; "10" -> "Offerd Traffic greater than Lines.",
//                 field "what-if-agents"
//   what-if agents "14" -> meets target "yes" (the search's 14 or more);
//                 "13" -> "no: service level 79.559 % < 80 %": the first
//                 limit missed, in the order of the inputs, as the figures
//                 shown and the limit given: "no: occupancy 83.333 % >
//                 80 %", "no: abandoned 9.416 % > 5 %", "no: ASA 17.116 s
//                 > 5 s" ("no: ASA, none answered"); without a what-if ""
//   patience "120" -> Erlang A: agents "12", service level "82.558",
//                 waiting "27.981", abandoned "6.160", asa "6.335",
//                 queue length "0.411", occupancy "78.200" (carried
//                 traffic over agents); the least count meeting the service
//                 level, max abandoned, max occupancy and asa target given
//   patience "120", max abandoned "5" -> agents "13"
//   patience "-5" -> "Patience (s) is out of range (0 or more). > -5"
//   patience "120", service level of "answered" -> the level over the
//                 answered calls, within / (1 - abandoned): agents "11",
//                 service level "81.936" (at what-if agents "12": "87.977",
//                 82.558 / (1 - 0.0616)); short abandon "5" -> who hangs
//                 up within 5 s is left out of the offered calls and of
//                 the abandoned share (Erlang A only: without a patience
//                 nobody hangs up, and both change nothing)
//   risk "1" -> the spread of the interval's service level over simulated
//                 intervals and the chance of meeting the target
//                 (staffing/staffing_risk.h): p5 "59.000", p50 "95.000",
//                 p95 "100.000", chance of target "81.190" at 14 agents;
//                 confidence "90" -> agents "15", set by "confidence"
//
// Texts are read as the window reads a quantity (TextToNumber: "10abc" is 10,
// "" is 0), except that an empty interval is 30 minutes and an empty max
// occupancy or shrinkage means none. The values are checked in the order of
// StaffingInputs(); the first that fails gives the row's message and no
// outputs. A message of a page command (such as "Offerd Traffic Overflow.")
// becomes the row's message in the same way.
#ifndef ZANDREL_STAFFING_STAFFING_H_
#define ZANDREL_STAFFING_STAFFING_H_

#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

struct StaffingInput {
  std::string calls;            // calls offered in the interval
  std::string intervalMinutes;  // the interval's length; "" is 30
  std::string aht;              // average handle time, seconds
  std::string serviceLevel;     // % answered within answerWithin
  std::string answerWithin;     // seconds
  std::string maxOccupancy;     // %; "" is no cap
  std::string shrinkage;        // %; "" is none
  std::string patience;         // callers' mean patience, s; "" is Erlang C
  std::string maxAbandoned;     // %; "" is no limit
  std::string asaTarget;        // seconds; "" is no limit
  std::string agents;           // what-if-agents, a count; "" is a search
  std::string serviceLevelOf;   // "offered" (also "") or "answered"
  std::string shortAbandon;     // s: hang-ups within it not counted; "" none
  std::string risk;             // "1": the risk figures; "" or "0": none
  std::string replications;     // intervals simulated; "" is 10,000
  std::string seed;             // of the simulation; "" is 1
  std::string confidence;       // % chance of meeting the target; "" none
};

struct StaffingRow {
  std::string traffic;       // erlang, ResultText
  std::string agents;        // the page's n text, or the raised whole count
  std::string serviceLevel;  // achieved, the model value rounded once
  std::string waiting;       // the page's P(>0) text
  std::string abandoned;     // Erlang A's share of calls lost; "" Erlang C
  std::string asa;           // the page's Wq text, seconds
  std::string queueLength;   // the page's Lq text
  std::string occupancy;     // 100 x traffic / agents, ResultText
  std::string staff;         // agents / (1 - shrinkage), rounded up
  std::string meetsTarget;   // what-if: "yes" or the limits missed; else ""
  std::string levelP5;       // risk: the interval levels' percentiles, %
  std::string levelP50;
  std::string levelP95;
  std::string chanceOfTarget;  // risk: % of intervals meeting the target
  std::string chanceError;     // its standard error, points
  std::string agentsSetBy;     // confidence: the limit that set the agents
  std::string message;         // "" when the row was computed
  std::string_view field;      // the input the message is about, or ""
};

StaffingRow ComputeStaffing(const StaffingInput& input);

// The inputs as numbers, once read and checked: an empty optional text is
// NaN (an empty interval 30 minutes).
struct StaffingValues {
  double calls = 0;
  double intervalMinutes = 0;
  double aht = 0;
  double serviceLevel = 0;
  double answerWithin = 0;
  double maxOccupancy = 0;
  double shrinkage = 0;
  double patience = 0;
  double maxAbandoned = 0;
  double asaTarget = 0;
  double agents = 0;
  double serviceLevelOf = 0;  // 0 offered, 1 answered
  double shortAbandon = 0;
  double risk = 0;
  double replications = 0;
  double seed = 0;
  double confidence = 0;
};

// The values an input takes, and the words its message gives them:
//   {0, true, 100, false, "0 to below 100"}: 0 <= value < 100
struct StaffingRange {
  double low;
  bool lowIncluded;
  double high;
  bool highIncluded;
  std::string_view text;
  bool whole = false;
};

// The inputs and outputs with their names (CLI options, CSV columns, JSON
// keys) and labels, in the order of checking and of display. Each input
// names its text, its range and the value it becomes, so nothing is matched
// by position.
struct StaffingInputEntry {
  std::string_view name;
  std::string_view label;
  std::string StaffingInput::*text;
  bool required;           // false: an empty text has a meaning of its own
  std::string_view about;  // one line for help texts and tooltips
  StaffingRange range;
  double StaffingValues::*value;
  bool isSwitch = false;  // an option given bare is "1" (on)
  // A word input's words, the value being the word's place ("offered" 0,
  // "answered" 1); empty for a number. Front ends offer them as a choice.
  std::vector<std::string_view> words = {};
};

struct StaffingOutputEntry {
  std::string_view name;
  std::string_view label;
  std::string StaffingRow::*text;
  std::string_view about;
};

const std::vector<StaffingInputEntry>& StaffingInputs();
const std::vector<StaffingOutputEntry>& StaffingOutputs();

// The text staffing types into a page field for a value: the shortest plain
// decimal that a correctly rounded reader takes back to the same double (at
// most 17 significant digits). NumberToText's 15 digits would drop the last
// bits (up to some 40 units in the last place for traffics), and below
// 0.0001 it writes an exponent, which ParseValue, the page's reader of T and
// P(>T), does not know. The page's digit-by-digit reader lands within a few
// units in the last place of the value, as it would for the text typed.
// +infinity is "1e400", which TextToNumber reads as infinity, so the page
// refuses it as too large.
//   10 -> "10"   0.1 -> "0.1"   1e-5 -> "0.00001"
//   1e21 -> "1000000000000000000000"   2.0 / 3 -> "0.6666666666666666"
std::string FieldTextOf(double value);

}  // namespace zandrel

#endif  // ZANDREL_STAFFING_STAFFING_H_
