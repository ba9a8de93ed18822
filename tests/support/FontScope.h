#pragma once

#include <QApplication>
#include <QFont>

// Sets the application's font for its lifetime, as a desktop with another font size would, and restores the one
// before.
class FontScope {
public:
    explicit FontScope(const QFont& font) : m_saved(QApplication::font()) { QApplication::setFont(font); }
    ~FontScope() { QApplication::setFont(m_saved); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    QFont m_saved;
};
