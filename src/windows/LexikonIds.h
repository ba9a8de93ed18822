#pragma once

// The control ids of template 134 (res/templates/134.json), the window "Lexikon" of the own decisions. The template
// is the source of truth; tst_template_ids checks that these agree with it.
namespace lexikon {
inline constexpr int kTemplate = 134;
inline constexpr int kEndButton = 2;         // "&Ende", the default push button
inline constexpr int kDecisionList = 1401;   // the own decisions, a table
inline constexpr int kSearchEdit = 1402;     // "Suchen:"
inline constexpr int kEntryEdit = 1403;      // "Eintrag:"
inline constexpr int kClassList = 1404;      // "Wortart:", a drop-down list of the six classes
inline constexpr int kChangeButton = 1405;   // "Ä&ndern"
inline constexpr int kDeleteButton = 1406;   // "&Löschen"
inline constexpr int kReviewedButton = 1407; // "Als &geprüft markieren"
} // namespace lexikon
