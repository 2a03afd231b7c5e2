#pragma once
// A widget's place and size in twips, relative to its parent: what forms and
// controls both state their geometry in. Getting rounds nothing (a pixel is
// 15 twips); setting rounds to whole pixels, halves to even, and a size below
// zero becomes zero.

class QWidget;

namespace platform::twips {

int left(const QWidget &w);
int top(const QWidget &w);
int width(const QWidget &w);
int height(const QWidget &w);
void setLeft(QWidget &w, double v);
void setTop(QWidget &w, double v);
void setWidth(QWidget &w, double v);
void setHeight(QWidget &w, double v);
// A negative width or height keeps the current one.
void place(QWidget &w, double left, double top, double width, double height);

// The twips geometry members a widget class takes by deriving from
// Placed<itself> (forms and controls).
template <class Widget>
class Placed {
public:
    int leftTwips() const { return left(self()); }
    int topTwips() const { return top(self()); }
    int widthTwips() const { return width(self()); }
    int heightTwips() const { return height(self()); }
    void setLeftTwips(double v) { setLeft(self(), v); }
    void setTopTwips(double v) { setTop(self(), v); }
    void setWidthTwips(double v) { setWidth(self(), v); }
    void setHeightTwips(double v) { setHeight(self(), v); }
    void moveTwips(double l, double t, double w = -1, double h = -1) { place(self(), l, t, w, h); }

private:
    const Widget &self() const { return static_cast<const Widget &>(*this); }
    Widget &self() { return static_cast<Widget &>(*this); }
};

} // namespace platform::twips
