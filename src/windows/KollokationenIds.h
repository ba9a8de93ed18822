#pragma once

// The control ids of template 132 (res/templates/132.json), the window "Kollokationen". The template is the source
// of truth; tst_template_ids checks that these agree with it.
namespace kollokationen {
inline constexpr int kTemplate = 132;
inline constexpr int kEndButton = 2;        // "&Ende", the default push button
inline constexpr int kList = 1201;          // one line per collocate
inline constexpr int kEntryEdit = 1202;     // beside "Eintrag:"
inline constexpr int kSpanEdit = 1203;      // "Sp&anne:", the words left and right
inline constexpr int kComputeButton = 1204; // "Be&rechnen", the collocates with the span typed
inline constexpr int kSaveButton = 1205;    // "&Speichern...", writes the lines as CSV or TSV
inline constexpr int kPrintButton = 1206;   // "&Drucken...", prints the list
} // namespace kollokationen
