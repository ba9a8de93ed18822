#pragma once

// The control ids of template 102 (res/templates/102.json), the main window "Linguistik Tool". The template is the
// source of truth; tst_template_ids checks that these agree with it.
namespace tarnik_dlg {
inline constexpr int kTemplate = 102;
inline constexpr int kLoadButton = 1001;         // "&Laden"
inline constexpr int kStatisticsButton = 1;      // "&Statistik", the default push button
inline constexpr int kTextEdit = 1000;           // the text, multi-line
inline constexpr int kEndButton = 2;             // "&Ende"
inline constexpr int kRememberCheck = 1003;      // "Entscheidungen &merken"
inline constexpr int kLoadLexiconButton = 1005;  // "Lexikon la&den..."
inline constexpr int kSaveLexiconButton = 1008;  // "Lexikon s&peichern..."
inline constexpr int kBasicLexiconButton = 1009; // "&Grundwortschatz"
inline constexpr int kWortschatzCheck = 1010;    // "&Wortschatz"
inline constexpr int kLastAnalysisButton = 1011; // "Letzte &Analyse"
inline constexpr int kInUseEdit = 1012;          // what is in use, read-only
inline constexpr int kLexiconButton = 1013;      // "Le&xikon..."
} // namespace tarnik_dlg
