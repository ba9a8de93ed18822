#pragma once

// The control ids of template 129 (res/templates/129.json), the window "Statistik". The template is the source of
// truth; tst_template_ids checks that these agree with it.
namespace statistik {
inline constexpr int kTemplate = 129;
inline constexpr int kEndButton = 2;         // "&Ende", the default push button
inline constexpr int kWordList = 1002;       // the vocabulary table
inline constexpr int kTextLengthEdit = 1004; // beside the label of the text length
inline constexpr int kHistogramButton = 1;   // "&Histogramm"
inline constexpr int kVocabularyEdit = 1006; // beside "Wortschatz:"
inline constexpr int kRelationEdit = 1007;   // beside "Relation:"
inline constexpr int kRememberedEdit = 1020; // beside "Gemerkt:", the words settled from memory
inline constexpr int kSearchEdit = 1010;     // "Su&chen:", shows only the entries containing its text
inline constexpr int kSaveButton = 1021;     // "&Speichern...", writes the table as CSV or TSV
} // namespace statistik
