#pragma once

// The control ids of template 133 (res/templates/133.json), the window "Vergleich". The template is the source of
// truth; tst_template_ids checks that these agree with it.
namespace vergleich {
inline constexpr int kTemplate = 133;
inline constexpr int kEndButton = 2;        // "&Ende", the default push button
inline constexpr int kList = 1301;          // one line per entry of either text
inline constexpr int kReferenceEdit = 1302; // beside "Vergleichstext:", the reference's file name
inline constexpr int kWordsEdit = 1303;     // beside "W\u00F6rter:", the words of both texts
inline constexpr int kSaveButton = 1305;    // "&Speichern...", writes the list as CSV or TSV
inline constexpr int kPrintButton = 1306;   // "&Drucken...", prints the list
} // namespace vergleich
