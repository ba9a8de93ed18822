#pragma once

// The control ids of template 129 (res/templates/129.json), the window "Statistik". The template is the source of
// truth; tst_template_ids checks that these agree with it.
namespace statistik {
inline constexpr int kTemplate = 129;
inline constexpr int kEndButton = 2;             // "&Ende", the default push button
inline constexpr int kWordList = 1002;           // the vocabulary table
inline constexpr int kTextLengthEdit = 1004;     // beside the label of the text length
inline constexpr int kHistogramButton = 1;       // "&Histogramm"
inline constexpr int kVocabularyEdit = 1006;     // beside "Wortschatz:"
inline constexpr int kRelationEdit = 1007;       // beside "Relation:"
inline constexpr int kRememberedEdit = 1020;     // beside "Gemerkt:", the words settled from memory
inline constexpr int kSearchEdit = 1010;         // "Su&chen:", shows only the entries containing its text
inline constexpr int kEntriesEdit = 1011;        // the number of entries: the rows of the table
inline constexpr int kFormsEdit = 1012;          // beside "Wortformen:", the distinct written forms
inline constexpr int kTypeTokenEdit = 1013;      // beside "TTR:", case-folded written forms per word
inline constexpr int kEntriesPerWordEdit = 1015; // beside "Eintr\u00E4ge je Wort:"
inline constexpr int kStandardisedEdit = 1016;   // beside "STTR:", the standardised type/token ratio
inline constexpr int kMeanLengthEdit = 1014;     // beside the mean word length
inline constexpr int kContextsButton = 1022;     // "&Belege", the occurrences of the selected entry
inline constexpr int kCompareButton = 1017;      // "&Vergleichen...", the keywords against a reference text
inline constexpr int kSaveButton = 1021;         // "&Speichern...", writes the table as CSV or TSV
inline constexpr int kPrintButton = 1030;        // "&Drucken...", prints the table with the figures
inline constexpr int kWortschatzEdit = 1024;     // beside "Aus dem Wortschatz:", only for a run with the Wortschatz
inline constexpr int kOwnLayerEdit = 1025;       // beside "Eigene:", the words of "Gemerkt:" the own decisions settled
inline constexpr int kBasicLayerEdit = 1026;     // beside "Grundwortschatz:", those the Grundwortschatz settled
} // namespace statistik
