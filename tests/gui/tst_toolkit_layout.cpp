#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "toolkit/ControlFactory.h"
#include "toolkit/ControlLookup.h"
#include "toolkit/DataExchange.h"
#include "toolkit/DialogLayout.h"
#include "toolkit/DialogTemplate.h"
#include "tst_toolkit.h"

// The layout on its own: controls made by the control factory on a plain widget, placed by dialog_layout, checked
// by their geometry.

namespace {

using Kind = ControlTemplate::Kind;

struct LaidOut {
    std::unique_ptr<QWidget> host;
    std::vector<QWidget*> widgets; // in template order
    QSize size;
};

LaidOut layOut(const DialogTemplate& dialogTemplate, const QFont& font) {
    LaidOut result{std::make_unique<QWidget>(), {}, {}};
    result.host->setFont(font);
    result.widgets = control_factory::CreateControls(dialogTemplate, *result.host);
    result.size = dialog_layout::Place(dialogTemplate, result.widgets, result.host->font());
    return result;
}

ControlTemplate edit(int id, QRect units) {
    ControlTemplate control;
    control.id = id;
    control.kind = Kind::Edit;
    control.border = true;
    control.tabStop = true;
    control.x = units.x();
    control.y = units.y();
    control.width = units.width();
    control.height = units.height();
    return control;
}

ControlTemplate label(const QString& text, int buddy, QRect units) {
    ControlTemplate control = edit(-1, units);
    control.kind = Kind::Label;
    control.text = text;
    control.buddy = buddy;
    control.tabStop = false;
    return control;
}

DialogTemplate dialogOf(int width, int height, std::vector<ControlTemplate> controls) {
    DialogTemplate dialogTemplate;
    dialogTemplate.id = 1;
    dialogTemplate.width = width;
    dialogTemplate.height = height;
    dialogTemplate.controls = std::move(controls);
    return dialogTemplate;
}

// Pixels per dialog unit of `font` as the templates are drawn: a quarter of the average Latin letter across, an
// eighth of the line down.
QPointF unitsOf(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {metrics.horizontalAdvance(letters) / letters.size() / 4.0, metrics.height() / 8.0};
}

QFont pixelFont(int pixelSize) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

// A set of widgets offered to the data exchange by id, without any dialog.
class WidgetLookup final : public ControlLookup {
public:
    QWidget* GetDlgItem(int id) const override {
        const auto found = m_widgets.find(id);
        return found != m_widgets.end() ? found->second : nullptr;
    }
    std::map<int, QWidget*> m_widgets;
};

} // namespace

void TestToolkit::layoutSizesAreDialogUnitsOfTheFont_data() {
    QTest::addColumn<QFont>("font");
    QTest::newRow("12 pixels") << pixelFont(12);
    QTest::newRow("24 pixels") << pixelFont(24);
    QTest::newRow("wide serif") << QFont(QStringLiteral("DejaVu Serif"), 13);
}

void TestToolkit::layoutSizesAreDialogUnitsOfTheFont() {
    QFETCH(QFont, font);
    // Controls without text never need more room than their units give, so the units are the font's own.
    const LaidOut laidOut =
        layOut(dialogOf(200, 64, {edit(10, QRect(8, 16, 40, 8)), edit(11, QRect(100, 40, 80, 20))}), font);
    const QPointF units = unitsOf(font);
    const auto near = [](double pixels, double expected) { return std::abs(pixels - expected) <= 1.0; };
    const QRect first = laidOut.widgets[0]->geometry();
    // 4 units across are one average letter, 8 down one line.
    QVERIFY2(near(first.x(), 8 * units.x()) && near(first.y(), 16 * units.y()), qPrintable(QDebug::toString(first)));
    QVERIFY2(near(first.width(), 40 * units.x()), qPrintable(QDebug::toString(first)));
    QVERIFY2(near(first.height(), QFontMetricsF(font).height()), qPrintable(QDebug::toString(first)));
    const QRect second = laidOut.widgets[1]->geometry();
    QVERIFY2(near(second.right() + 1, 180 * units.x()) && near(second.bottom() + 1, 60 * units.y()),
             qPrintable(QDebug::toString(second)));
    QVERIFY2(near(laidOut.size.width(), 200 * units.x()) && near(laidOut.size.height(), 64 * units.y()),
             qPrintable(QDebug::toString(laidOut.size)));
}

void TestToolkit::layoutWidensUniformlyToFitText() {
    // The label's text is far wider than its 10 units: every control and the dialog widen by the same factor.
    const QFont font = pixelFont(12);
    const LaidOut laidOut = layOut(dialogOf(200, 40,
                                            {label(QStringLiteral("Ein ziemlich langer Text"), -1, QRect(5, 5, 10, 8)),
                                             edit(10, QRect(20, 20, 100, 14))}),
                                   font);
    const QWidget* text = laidOut.widgets[0];
    const QWidget* field = laidOut.widgets[1];
    QVERIFY2(text->width() >= text->sizeHint().width(),
             qPrintable(QStringLiteral("label %1 of %2 pixels").arg(text->width()).arg(text->sizeHint().width())));
    QVERIFY2(field->width() > 100 * unitsOf(font).x() * 1.5, "the other controls widen with the label");
    QVERIFY(std::abs(static_cast<double>(field->width()) / text->width() - 10.0) < 0.2);
    QVERIFY(std::abs(static_cast<double>(laidOut.size.width()) / field->width() - 2.0) < 0.05);
    QVERIFY(std::abs(field->height() - 14 * unitsOf(font).y()) <= 1.0); // across only: the text fits its height
    QVERIFY(QRect(QPoint(0, 0), laidOut.size).contains(field->geometry()));
}

void TestToolkit::layoutCentresLabelsOnTheirFields_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QFont>("font");
    const QFont serif(QStringLiteral("DejaVu Serif"), 13);
    for (const int id : {129, 130}) {
        QTest::addRow("%d at 12 pixels", id) << id << pixelFont(12);
        QTest::addRow("%d at 24 pixels", id) << id << pixelFont(24);
        QTest::addRow("%d at a wide serif font", id) << id << serif;
    }
}

void TestToolkit::layoutCentresLabelsOnTheirFields() {
    QFETCH(int, templateId);
    QFETCH(QFont, font);
    const std::optional<DialogTemplate> dialogTemplate = LoadDialogTemplate(templateId);
    QVERIFY(dialogTemplate);
    const LaidOut laidOut = layOut(*dialogTemplate, font);
    int labels = 0;
    for (std::size_t i = 0; i < laidOut.widgets.size(); ++i) {
        const auto* text = qobject_cast<const QLabel*>(laidOut.widgets[i]);
        if (text == nullptr) {
            continue;
        }
        ++labels;
        const QWidget* field = text->buddy();
        QVERIFY2(field != nullptr, qPrintable(text->text()));
        if (text->geometry().bottom() < field->geometry().top()) {
            // A heading above its field ("Satz:"), at the field's left edge.
            QCOMPARE(text->x(), field->x());
            continue;
        }
        // Each other label of these templates stands beside its field; its middle line is the field's.
        const int offset = text->geometry().center().y() - field->geometry().center().y();
        QVERIFY2(std::abs(offset) <= 1,
                 qPrintable(QStringLiteral("%1 is %2 pixels off").arg(text->text()).arg(offset)));
        QVERIFY2(text->height() >= text->sizeHint().height(), qPrintable(text->text()));
        QVERIFY2(text->geometry().right() < field->geometry().left(), qPrintable(text->text())); // beside, not on it
    }
    QCOMPARE(labels, templateId == 129 ? 14 : 3);
}

void TestToolkit::layoutLeavesLabelAboveItsFieldInPlace() {
    // Rows that do not overlap: the label is a heading above its field and stays where its units put it.
    const QFont font = pixelFont(12);
    const LaidOut laidOut = layOut(
        dialogOf(100, 60, {label(QStringLiteral("Oben:"), 10, QRect(5, 5, 40, 8)), edit(10, QRect(5, 20, 80, 14))}),
        font);
    QCOMPARE(laidOut.widgets[0]->y(), static_cast<int>(std::lround(5 * unitsOf(font).y())));
    QCOMPARE(laidOut.widgets[1]->y(), static_cast<int>(std::lround(20 * unitsOf(font).y())));
}

void TestToolkit::dataExchangeNeedsOnlyControlLookup() {
    QWidget host;
    auto* field = new QLineEdit(&host);
    WidgetLookup lookup;
    lookup.m_widgets[7] = field;
    std::string value = "Stra\xDF"
                        "e";
    CDataExchange toWindow;
    toWindow.m_pDlgWnd = &lookup;
    DDX_Text(&toWindow, 7, value);
    QCOMPARE(field->text(), QStringLiteral(u"Stra\u00DFe"));
    field->setText(QStringLiteral(u"Gr\u00FC\u00DFe"));
    CDataExchange fromWindow;
    fromWindow.m_bSaveAndValidate = true;
    fromWindow.m_pDlgWnd = &lookup;
    DDX_Text(&fromWindow, 7, value);
    QVERIFY(!fromWindow.m_bFailed);
    QCOMPARE(value, std::string("Gr\xFC\xDF"
                                "e"));
}
