// The id headers of the windows against the templates they name: every constant is a control of its template with
// the expected kind (and text where it has one), and every control with an id has a constant.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

#include "windows/BelegeIds.h"
#include "windows/DialogNeuIds.h"
#include "windows/KollokationenIds.h"
#include "windows/LexikonIds.h"
#include "windows/StatistikIds.h"
#include "windows/TarnikDlgIds.h"
#include "windows/VergleichIds.h"

namespace {

// The template `id` as written in the resource, or an empty object.
QJsonObject readTemplate(int id) {
    // The path is built from the number alone, so id 130 opens :/templates/130.json in the
    // compiled-in resources. A template that is not part of the resources simply fails to open.
    QFile file(QStringLiteral(":/templates/%1.json").arg(id));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Text that does not parse gives a null document, whose object() is empty as well. Callers
    // therefore see the same result for a missing and a broken template and have to check for it
    // themselves.
    return QJsonDocument::fromJson(file.readAll()).object();
}

// One expected control. Rows are matched by the pair of templateId and id, so the same control id
// may appear under several templates without a clash.
struct Named {
    int templateId;
    int id;
    // Compared exactly, case included, with the "kind" string of the control in the JSON.
    const char* kind;
    const char16_t* text; // nullptr: not compared
};

// Every constant of the id headers.
const Named kNamed[] = {
    {tarnik_dlg::kTemplate, tarnik_dlg::kLoadButton, "pushbutton", u"&Laden"},
    {tarnik_dlg::kTemplate, tarnik_dlg::kStatisticsButton, "defpushbutton", u"&Statistik"},
    {tarnik_dlg::kTemplate, tarnik_dlg::kTextEdit, "edit", nullptr},
    {tarnik_dlg::kTemplate, tarnik_dlg::kEndButton, "pushbutton", u"&Ende"},
    {tarnik_dlg::kTemplate, tarnik_dlg::kRememberCheck, "checkbox", u"Entscheidungen &merken"},
    {tarnik_dlg::kTemplate, tarnik_dlg::kLoadLexiconButton, "pushbutton", u"Lexikon la&den\u2026"},
    {tarnik_dlg::kTemplate, tarnik_dlg::kSaveLexiconButton, "pushbutton", u"Lexikon s&peichern\u2026"},
    {tarnik_dlg::kTemplate, tarnik_dlg::kBasicLexiconButton, "pushbutton", u"&Grundwortschatz"},
    {tarnik_dlg::kTemplate, tarnik_dlg::kWortschatzCheck, "checkbox", u"&Wortschatz"},
    {tarnik_dlg::kTemplate, tarnik_dlg::kLastAnalysisButton, "pushbutton", u"Letzte &Analyse"},
    {tarnik_dlg::kTemplate, tarnik_dlg::kInUseEdit, "edit", nullptr},
    {tarnik_dlg::kTemplate, tarnik_dlg::kLexiconButton, "pushbutton", u"Le&xikon\u2026"},
    {lexikon::kTemplate, lexikon::kEndButton, "defpushbutton", u"&Ende"},
    {lexikon::kTemplate, lexikon::kDecisionList, "listview", nullptr},
    {lexikon::kTemplate, lexikon::kSearchEdit, "edit", nullptr},
    {lexikon::kTemplate, lexikon::kEntryEdit, "edit", nullptr},
    {lexikon::kTemplate, lexikon::kClassList, "combobox", nullptr},
    {lexikon::kTemplate, lexikon::kChangeButton, "pushbutton", u"\u00C4&ndern"},
    {lexikon::kTemplate, lexikon::kDeleteButton, "pushbutton", u"&L\u00F6schen"},
    {lexikon::kTemplate, lexikon::kReviewedButton, "pushbutton", u"Als &gepr\u00FCft markieren"},
    {statistik::kTemplate, statistik::kEndButton, "defpushbutton", u"&Ende"},
    {statistik::kTemplate, statistik::kWordList, "listview", nullptr},
    {statistik::kTemplate, statistik::kTextLengthEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kHistogramButton, "pushbutton", u"&Histogramm"},
    {statistik::kTemplate, statistik::kVocabularyEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kRelationEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kRememberedEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kSearchEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kSaveButton, "pushbutton", u"&Speichern\u2026"},
    {statistik::kTemplate, statistik::kPrintButton, "pushbutton", u"&Drucken\u2026"},
    {statistik::kTemplate, statistik::kContextsButton, "pushbutton", u"&Belege"},
    {statistik::kTemplate, statistik::kEntriesEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kFormsEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kTypeTokenEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kMeanLengthEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kEntriesPerWordEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kStandardisedEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kWortschatzEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kOwnLayerEdit, "edit", nullptr},
    {statistik::kTemplate, statistik::kBasicLayerEdit, "edit", nullptr},
    {belege::kTemplate, belege::kEndButton, "defpushbutton", u"&Ende"},
    {belege::kTemplate, belege::kContextList, "listview", nullptr},
    {belege::kTemplate, belege::kEntryEdit, "edit", nullptr},
    {belege::kTemplate, belege::kClassEdit, "edit", nullptr},
    {belege::kTemplate, belege::kCountEdit, "edit", nullptr},
    {belege::kTemplate, belege::kSaveButton, "pushbutton", u"&Speichern\u2026"},
    {belege::kTemplate, belege::kPrintButton, "pushbutton", u"&Drucken\u2026"},
    {belege::kTemplate, belege::kFormList, "combobox", nullptr},
    {belege::kTemplate, belege::kSortFirst, "combobox", nullptr},
    {belege::kTemplate, belege::kSortSecond, "combobox", nullptr},
    {belege::kTemplate, belege::kSortThird, "combobox", nullptr},
    {belege::kTemplate, belege::kCollocatesButton, "pushbutton", u"&Kollokationen\u2026"},
    {statistik::kTemplate, statistik::kCompareButton, "pushbutton", u"&Vergleichen\u2026"},
    {kollokationen::kTemplate, kollokationen::kEndButton, "defpushbutton", u"&Ende"},
    {kollokationen::kTemplate, kollokationen::kList, "listview", nullptr},
    {kollokationen::kTemplate, kollokationen::kEntryEdit, "edit", nullptr},
    {kollokationen::kTemplate, kollokationen::kSpanEdit, "edit", nullptr},
    {kollokationen::kTemplate, kollokationen::kComputeButton, "pushbutton", u"Be&rechnen"},
    {kollokationen::kTemplate, kollokationen::kSaveButton, "pushbutton", u"&Speichern\u2026"},
    {kollokationen::kTemplate, kollokationen::kPrintButton, "pushbutton", u"&Drucken\u2026"},
    {vergleich::kTemplate, vergleich::kEndButton, "defpushbutton", u"&Ende"},
    {vergleich::kTemplate, vergleich::kList, "listview", nullptr},
    {vergleich::kTemplate, vergleich::kReferenceEdit, "edit", nullptr},
    {vergleich::kTemplate, vergleich::kWordsEdit, "edit", nullptr},
    {vergleich::kTemplate, vergleich::kSaveButton, "pushbutton", u"&Speichern\u2026"},
    {vergleich::kTemplate, vergleich::kPrintButton, "pushbutton", u"&Drucken\u2026"},
    {dialog_neu::kTemplate, dialog_neu::kOkButton, "defpushbutton", u"OK"},
    {dialog_neu::kTemplate, dialog_neu::kStemEdit, "edit", nullptr},
    {dialog_neu::kTemplate, dialog_neu::kWordEdit, "edit", nullptr},
    {dialog_neu::kTemplate, dialog_neu::kSonstigesButton, "radio", u"&Sonstiges"},
    {dialog_neu::kTemplate, dialog_neu::kSubstantivButton, "radio", u"S&ubstantiv"},
    {dialog_neu::kTemplate, dialog_neu::kVerbButton, "radio", u"&Verb"},
    {dialog_neu::kTemplate, dialog_neu::kAbkuerzungButton, "radio", u"&Abk\u00FCrzung"},
    {dialog_neu::kTemplate, dialog_neu::kAdjektivButton, "radio", u"A&djektiv"},
    {dialog_neu::kTemplate, dialog_neu::kArtikelButton, "radio", u"A&rtikel"},
    {dialog_neu::kTemplate, dialog_neu::kSentenceEdit, "edit", nullptr},
    {dialog_neu::kTemplate, dialog_neu::kProgressEdit, "edit", nullptr},
    {dialog_neu::kTemplate, dialog_neu::kProgressBar, "progress", nullptr},
    {dialog_neu::kTemplate, dialog_neu::kReasonEdit, "edit", nullptr},
    {dialog_neu::kTemplate, dialog_neu::kBackButton, "pushbutton", u"&Zur\u00FCck"},
    {dialog_neu::kTemplate, dialog_neu::kAcceptRestButton, "pushbutton", u"Res&t \u00FCbernehmen"},
    {dialog_neu::kTemplate, dialog_neu::kCancelRunButton, "pushbutton", u"Analyse a&bbrechen"},
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. Renaming a test without its _data partner would leave QFETCH without
// data.
class TestTemplateIds : public QObject {
    Q_OBJECT

private slots:
    void headersAgreeWithTemplates_data();
    void headersAgreeWithTemplates();
    void classButtonsInCodeOrder();
    void mnemonicsAreUnique_data();
    void mnemonicsAreUnique();
};

// One row per window. The rows of kNamed are only looked at for a template listed here, so a new
// window needs both its constants in kNamed and a row in this table.
void TestTemplateIds::headersAgreeWithTemplates_data() {
    // Name and type have to match the QFETCH in the test.
    QTest::addColumn<int>("templateId");
    QTest::newRow("102 main window") << tarnik_dlg::kTemplate;
    QTest::newRow("129 statistics") << statistik::kTemplate;
    QTest::newRow("130 new word") << dialog_neu::kTemplate;
    QTest::newRow("131 contexts") << belege::kTemplate;
    QTest::newRow("132 collocates") << kollokationen::kTemplate;
    QTest::newRow("133 keywords") << vergleich::kTemplate;
    QTest::newRow("134 own lexicon") << lexikon::kTemplate;
}

void TestTemplateIds::headersAgreeWithTemplates() {
    QFETCH(int, templateId);
    const QJsonObject dialogTemplate = readTemplate(templateId);
    // Catches a template that could not be read: the empty object yields 0 here, which differs
    // from the requested id, and the test stops before the control checks. It also catches a file
    // stored under another template's number.
    QCOMPARE(dialogTemplate.value(u"id").toInt(), templateId);
    QSet<int> inTemplate;
    for (const QJsonValue value : dialogTemplate.value(u"controls").toArray()) {
        const QJsonObject control = value.toObject();
        // A control without a numeric id yields -1 and is left out of the set, so controls that
        // the code never addresses need no constant.
        const int id = control.value(u"id").toInt(-1);
        if (id >= 0) {
            inTemplate.insert(id);
        }
    }
    QSet<int> named;
    for (const Named& constant : kNamed) {
        if (constant.templateId != templateId) {
            continue;
        }
        // Collected while the rows are checked, for the comparison of both sets at the end.
        named.insert(constant.id);
        QJsonObject found;
        for (const QJsonValue value : dialogTemplate.value(u"controls").toArray()) {
            // The same default of -1 as above keeps controls without an id from matching a
            // constant of 0 or more. The loop runs on after a match, so the last control with the
            // id is the one compared.
            if (value.toObject().value(u"id").toInt(-1) == constant.id) {
                found = value.toObject();
            }
        }
        const QString where = QStringLiteral("control %1 of template %2").arg(constant.id).arg(templateId);
        // A matched control holds at least its "id" key, so an empty object can only mean that
        // nothing matched. A failing check leaves the function, so one run reports the first bad
        // constant of a window, while the other windows are still tested.
        QVERIFY2(!found.isEmpty(), qPrintable(where + QStringLiteral(" is missing")));
        QCOMPARE(found.value(u"kind").toString(), QLatin1String(constant.kind));
        if (constant.text != nullptr) {
            // The whole caption counts, mnemonic marker included: "&Laden" in the table does not
            // match "Laden" or "L&aden" in the template.
            QCOMPARE(found.value(u"text").toString(), QString::fromUtf16(constant.text));
        }
    }
    // A constant without a control has already ended the test above, so for ids of 0 or more a
    // difference here comes from a control that has an id but no row in kNamed.
    QCOMPARE(named, inTemplate); // every control with an id has its constant
}

void TestTemplateIds::classButtonsInCodeOrder() {
    // The window reads the class as the checked button's offset from the first: the six ids run on in code order.
    const int buttons[] = {dialog_neu::kSonstigesButton,  dialog_neu::kSubstantivButton, dialog_neu::kVerbButton,
                           dialog_neu::kAbkuerzungButton, dialog_neu::kAdjektivButton,   dialog_neu::kArtikelButton};
    // Code 0 demands that kSonstigesButton equals kFirstClassButton, code 3 that kAbkuerzungButton
    // equals kFirstClassButton + 3. Inserting or reordering an id among the six breaks the
    // equation from that place on.
    for (int code = 0; code < 6; ++code) {
        QCOMPARE(buttons[code], dialog_neu::kFirstClassButton + code);
    }
    // Together with the loop this fixes the last id at kFirstClassButton + 5, so the range from
    // first to last holds exactly the six class buttons.
    QCOMPARE(dialog_neu::kLastClassButton, dialog_neu::kArtikelButton);
}

void TestTemplateIds::mnemonicsAreUnique_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QString>("letters"); // every Alt letter of the window, in template order
    // The letters follow the captions in kNamed: &Sonstiges s, S&ubstantiv u, &Verb v, &Abkürzung
    // a, A&djektiv d, A&rtikel r, then &Zurück z, Res&t t and a&bbrechen b. OK has no marker and
    // adds nothing. Moving a control within the template changes the expected string too.
    QTest::newRow("130 new word: the six classes and the three buttons") << dialog_neu::kTemplate << "suvadrztb";
    // An empty string means that only uniqueness is tested for this window, not which letters it
    // uses.
    QTest::newRow("129 statistics") << statistik::kTemplate << QString();
    QTest::newRow("102 main window") << tarnik_dlg::kTemplate << QString();
    QTest::newRow("131 contexts") << belege::kTemplate << QString();
    QTest::newRow("132 collocates") << kollokationen::kTemplate << QString();
    QTest::newRow("133 keywords") << vergleich::kTemplate << QString();
    QTest::newRow("134 own lexicon") << lexikon::kTemplate << QString();
}

void TestTemplateIds::mnemonicsAreUnique() {
    // Alt and a letter must reach one control only: a letter used twice would make Qt cycle between them.
    QFETCH(int, templateId);
    QFETCH(QString, letters);
    QString found;
    // Controls without an id are included here, since a marker in any caption claims its letter.
    for (const QJsonValue value : readTemplate(templateId).value(u"controls").toArray()) {
        const QString text = value.toObject().value(u"text").toString();
        // Stopping one short of the end keeps text[i + 1] in range; a lone & as last character
        // marks no letter, and an empty caption is skipped.
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == u'&') {
                if (text[i + 1] != u'&') {
                    // Lower case, because Alt+S and Alt+s are the same key: "&Sonstiges" and a
                    // caption with "&s" would collide.
                    const QChar letter = text[i + 1].toLower();
                    QVERIFY2(!found.contains(letter), qPrintable(QStringLiteral("Alt+%1 twice").arg(letter)));
                    found += letter;
                }
                // Steps over the character after the marker, so that the second half of "&&",
                // which shows a plain ampersand, is not taken for a new marker. In "A&&&B" the
                // pair at 1 and 2 is skipped and the & at 3 gives b.
                ++i;
            }
        }
    }
    // Without this an unreadable template would pass, as it has no controls and hence no repeated
    // letter.
    QVERIFY(!found.isEmpty());
    if (!letters.isEmpty()) {
        QCOMPARE(found, letters);
    }
}

// Only JSON and constants are read, so a QCoreApplication is enough and the test runs without a
// display. A test that creates widgets would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestTemplateIds)

#include "tst_template_ids.moc"
