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

} // namespace platform::twips
