/*
 * Draws a histogram and describes it to assistive technology. The constructor turns the given bars
 * into a sorted list without gaps, and the spoken description and the painting both work from that
 * list. Each paint derives the rest anew: the largest count gives the step, the step gives the top
 * of the scale, and the width of the top's label decides where the plot begins. No layout is
 * stored, so a resize or another font leaves nothing to update.
 */
#include "toolkit/BarChart.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStringList>

namespace {

constexpr int kTargetSteps = 5;
constexpr char kObjectName[] = "barChart";

// Assistive technology is to read the chart as a picture (its name and its description, the counts).
QAccessibleInterface* ChartAccessibility(const QString& className, QObject* object) {
    // BarChart declares no Q_OBJECT, so Qt knows it by the class name "QWidget"; only the object
    // name tells it from other plain widgets. Without that name the chart loses its role as a
    // picture.
    if (className == QLatin1String("QWidget") && object != nullptr && object->isWidgetType() &&
        object->objectName() == QLatin1String(kObjectName)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

BarChart::BarChart(std::vector<Bar> bars, const QString& xTitle, const QString& yTitle, const QString& name,
                   QWidget* parent)
    : QWidget(parent), m_xTitle(xTitle), m_yTitle(yTitle) {
    std::sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.x < b.x; });
    if (!bars.empty()) {
        // `i` moves on only when its bar is placed, so a missing x gets a count of 0: 3 and 5
        // given yield 3, 4, 5. A repeated x would hold `i` back and turn every later bar into 0,
        // hence the rule that each x comes once.
        for (int x = bars.front().x, i = 0; x <= bars.back().x; ++x) {
            const bool given = static_cast<std::size_t>(i) < bars.size() && bars[static_cast<std::size_t>(i)].x == x;
            m_bars.push_back({x, given ? bars[static_cast<std::size_t>(i++)].count : 0});
        }
    }
    QAccessible::installFactory(ChartAccessibility); // installed once; later calls change nothing
    setObjectName(QLatin1String(kObjectName));
    setAccessibleName(name);
    QStringList counts;
    for (const Bar& bar : m_bars) {
        counts.append(QStringLiteral("%1 %2: %3 %4").arg(xTitle).arg(bar.x).arg(yTitle).arg(bar.count));
    }
    setAccessibleDescription(counts.join(QStringLiteral("; ")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize BarChart::sizeHint() const {
    const QFontMetrics metrics(font());
    const int bars = std::max<int>(static_cast<int>(m_bars.size()), 10);
    // Fifty characters is the floor; from 17 bars on (3 * 17 = 51) the width grows with the bars.
    return {std::max(metrics.averageCharWidth() * 3 * bars, metrics.averageCharWidth() * 50), metrics.height() * 14};
}

QSize BarChart::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 30, metrics.height() * 8};
}

std::uint64_t BarChart::ScaleStep(std::uint64_t largest) {
    std::uint64_t power = 1;
    // Stops at the largest power whose tenfold still falls short in five steps, so the factor 10
    // below fits at the latest. For 23 the power stays 1 and the factor 5 is the first to fit (5 *
    // 5 = 25); for 50 the power is 10 and the step 10.
    while (power * 10 * kTargetSteps <= largest) {
        power *= 10;
    }
    for (const std::uint64_t factor : {1, 2, 5, 10}) {
        if (power * factor * kTargetSteps >= largest) {
            return power * factor;
        }
    }
    return power * 10;
}

namespace {

// The scale on the left of `plot`: a tick and its value every `step` up to `top`, `gap` apart from the plot.
void DrawScale(QPainter& painter, const QRect& plot, std::uint64_t step, std::uint64_t top, int gap) {
    const QFontMetrics metrics = painter.fontMetrics();
    // `top` is a multiple of `step`, so the last tick falls on it; `step` must be at least 1 for
    // the loop to end.
    for (std::uint64_t value = 0; value <= top; value += step) {
        const int y =
            plot.bottom() - static_cast<int>(static_cast<double>(value) / static_cast<double>(top) * plot.height());
        painter.drawLine(plot.left() - gap / 2, y, plot.left(), y);
        const QString label = QString::number(value);
        painter.drawText(QRect(0, y - metrics.height() / 2, plot.left() - gap, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

} // namespace

void BarChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics metrics(font());
    const QPalette& colours = palette();
    std::uint64_t largest = 0;
    for (const Bar& bar : m_bars) {
        largest = std::max<std::uint64_t>(largest, bar.count);
    }
    const std::uint64_t step = ScaleStep(largest);
    // The largest count rounded up to a whole step: 23 with step 5 gives 25. With no bars, or only
    // zero counts, it is 1, which keeps the divisions by `top` valid.
    const std::uint64_t top = std::max<std::uint64_t>(step, (largest + step - 1) / step * step);

    // Room for the rotated count title and the scale on the left, the length labels and their title below.
    const int gap = metrics.averageCharWidth();
    const int left = metrics.height() + gap + metrics.horizontalAdvance(QString::number(top)) + gap;
    const int bottom = 2 * metrics.height() + gap;
    const QRect plot(left, metrics.height() / 2 + gap, std::max(1, width() - left - 2 * gap),
                     std::max(1, height() - bottom - metrics.height() / 2 - 2 * gap));

    painter.setPen(colours.color(QPalette::WindowText));
    DrawScale(painter, plot, step, top, gap);

    const int count = std::max<int>(1, static_cast<int>(m_bars.size()));
    const double slot = static_cast<double>(plot.width()) / count;
    // Every length labelled where there is room, else every second, fifth, ...
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("000")) + gap;
    int every = 1;
    // With slots of 8 pixels and labels of 30, `every` goes 1, 2, 5 and stops, as 40 pixels
    // suffice. It is tested against x itself, so the labels are round numbers wherever the bars
    // begin.
    while (slot * every < labelWidth) {
        every = every == 1 ? 2 : every == 2 ? 5 : every * 2;
    }
    for (int i = 0; i < static_cast<int>(m_bars.size()); ++i) {
        const Bar& bar = m_bars[static_cast<std::size_t>(i)];
        const int x0 = plot.left() + static_cast<int>(i * slot);
        // Both edges come from the exact slot width, so neighbours share an edge and rounding does
        // not add up across the plot.
        const int x1 = plot.left() + static_cast<int>((i + 1) * slot);
        const int barHeight =
            static_cast<int>(static_cast<double>(bar.count) / static_cast<double>(top) * plot.height());
        const int inset = std::max(1, (x1 - x0) / 6);
        painter.fillRect(QRect(x0 + inset, plot.bottom() - barHeight, std::max(1, x1 - x0 - 2 * inset), barHeight),
                         colours.color(QPalette::Highlight));
        if (bar.x % every == 0 || every == 1) {
            painter.drawText(
                QRect(x0 - labelWidth, plot.bottom() + gap / 2, x1 - x0 + 2 * labelWidth, metrics.height()),
                Qt::AlignHCenter | Qt::AlignTop, QString::number(bar.x));
        }
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    painter.drawText(QRect(plot.left(), height() - metrics.height() - gap / 2, plot.width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter, m_xTitle);
    painter.save();
    // After the turn x runs up the widget and y to the right, so the rectangle is centred on the
    // plot's height.
    painter.translate(gap / 2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-plot.height() / 2, 0, plot.height(), metrics.height()), Qt::AlignCenter, m_yTitle);
    painter.restore();
}
