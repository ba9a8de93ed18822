#pragma once

// The control ids of template 131 (res/templates/131.json), the window "Belege". The template is the source of
// truth; tst_template_ids checks that these agree with it.
namespace belege {
inline constexpr int kTemplate = 131;
inline constexpr int kEndButton = 2;           // "&Ende", the default push button
inline constexpr int kContextList = 1101;      // one line per occurrence: "Links", "Wort", "Rechts"
inline constexpr int kEntryEdit = 1102;        // beside "Eintrag:"
inline constexpr int kClassEdit = 1103;        // beside "Wortart:"
inline constexpr int kCountEdit = 1104;        // beside "Belege:"
inline constexpr int kSaveButton = 1105;       // "&Speichern...", writes the lines as CSV or TSV
inline constexpr int kPrintButton = 1111;      // "&Drucken...", prints the lines
inline constexpr int kFormList = 1106;         // "&Form:", shows the lines of all forms or of one
inline constexpr int kSortFirst = 1107;        // "So&rtieren:", the first key of a sort by levels
inline constexpr int kSortSecond = 1108;       // its second key
inline constexpr int kSortThird = 1109;        // its third key
inline constexpr int kCollocatesButton = 1110; // "&Kollokationen...", the entries standing near the lines
} // namespace belege
