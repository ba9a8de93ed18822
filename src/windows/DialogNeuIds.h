#pragma once

// The control ids of template 130 (res/templates/130.json), the window "Neues Wort". The template is the source of
// truth; tst_template_ids checks that these agree with it.
namespace dialog_neu {
inline constexpr int kTemplate = 130;
inline constexpr int kOkButton = 1;    // "OK", the default push button
inline constexpr int kStemEdit = 1013; // beside "Wortstamm:"
inline constexpr int kWordEdit = 1012; // beside "Wort:", read-only
// The radio buttons of the word classes, in the order of their codes: the checked one's offset from
// kFirstClassButton is the class.
inline constexpr int kSonstigesButton = 1014;
inline constexpr int kSubstantivButton = 1015;
inline constexpr int kVerbButton = 1016;
inline constexpr int kAbkuerzungButton = 1017;
inline constexpr int kAdjektivButton = 1018;
inline constexpr int kArtikelButton = 1019;
inline constexpr int kFirstClassButton = kSonstigesButton;
inline constexpr int kLastClassButton = kArtikelButton;
inline constexpr int kSentenceEdit = 1020;     // the sentence around the word, read-only, the word marked
inline constexpr int kProgressEdit = 1021;     // "Frage 12 · Wort 230 von 964", read-only
inline constexpr int kProgressBar = 1022;      // the word's position in the text
inline constexpr int kReasonEdit = 1023;       // where the proposal came from, read-only
inline constexpr int kBackButton = 1024;       // "&Zurück": the previous question once more
inline constexpr int kAcceptRestButton = 1025; // "Res&t übernehmen": every remaining proposal as it stands
inline constexpr int kCancelRunButton = 1026;  // "Analyse a&bbrechen": the run ends without a result
} // namespace dialog_neu
