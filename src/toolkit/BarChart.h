#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QWidget>

// A bar chart of counts over consecutive whole numbers (a histogram), drawn with QPainter in the palette's colours:
// a bar for every number from the smallest to the largest given, labelled axes and a scale of round steps. It grows
// with the space it is given; its preferred size follows the font, so that it scales with the screen. Assistive
// technology reads it as a picture named `name` whose description lists the counts
// ("Buchstaben 3: W\u00F6rter 4; ...").
class BarChart : public QWidget {
public:
    struct Bar {
        int x = 0;
        std::uint32_t count = 0;
    };

    // `bars` in any order, each x at most once; `xTitle` and `yTitle` label the axes.
    BarChart(std::vector<Bar> bars, const QString& xTitle, const QString& yTitle, const QString& name,
             QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The step of the count scale for counts up to `largest`: 1, 2 or 5 times a power of ten, so that about five
    // steps reach it; 1 for a largest count of 0.
    static std::uint64_t ScaleStep(std::uint64_t largest);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Bar> m_bars; // sorted by x, every x from the first to the last
    QString m_xTitle;
    QString m_yTitle;
};
