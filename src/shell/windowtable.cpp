/*
 * Keeps the installed window rows and the windows made from them in one static table. window()
 * makes a window on first request through its row's make function and records it, while
 * existingwindow, infront and firstinfront only look at windows already made. The rows' place
 * columns, ranked by windoworder, give the order in which firstinfront looks for a window whose
 * focus flag is set.
 */
#include "shell/windowtable.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace shell {

namespace {

struct Table {
    QVector<WindowRow> rows;
    // Made windows, in the order they were made.
    std::vector<std::pair<WindowId, QPointer<ProgramWindow>>> made;
};

// The program's windows: installwindowtable starts it afresh (the program
// once at its start, tests for each case).
Table &table()
{
    static Table t;
    return t;
}

// Reads the row's place for the given order; the final return is reached only for a value outside
// the four enumerators.
int place(const WindowRow &row, WindowOrder order)
{
    switch (order) {
    case WindowOrder::MascotClick: return row.mascotclick;
    case WindowOrder::MascotHide: return row.mascothide;
    case WindowOrder::ListenComplete: return row.listencomplete;
    case WindowOrder::TitleBar: return row.titlebar;
    }
    return 0;
}

} // namespace

void installwindowtable(QVector<WindowRow> rows)
{
    // Made windows are deleted before the rows change, so none made from the old table outlives
    // it.
    destroywindows();
    table().rows = std::move(rows);
}

void setwindowrow(WindowRow row)
{
    for (WindowRow &r : table().rows)
        if (r.id == row.id) {
            r = std::move(row);
            return;
        }
    table().rows << std::move(row);
}

const WindowRow *windowrow(WindowId id)
{
    for (const WindowRow &row : table().rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

const WindowRow *hubentryrow(HubEntry entry)
{
    for (const WindowRow &row : table().rows)
        if (row.hubentry == entry)
            return &row;
    return nullptr;
}

const QVector<WindowRow> &windowrows() { return table().rows; }

ProgramWindow *existingwindow(WindowId id)
{
    // A QPointer turns null once its window is deleted, so such entries are passed over and
    // window() then makes and records a new one.
    for (auto &[made, window] : table().made)
        if (made == id && window)
            return window.data();
    return nullptr;
}

ProgramWindow &window(WindowId id)
{
    if (ProgramWindow *w = existingwindow(id))
        return *w;
    const WindowRow *row = windowrow(id);
    if (!row)
        throw std::logic_error("window without a row in the window table: " + std::string(id.name()));
    ProgramWindow *w = row->make();
    table().made.emplace_back(id, w);
    return *w;
}

bool infront(WindowId id)
{
    const ProgramWindow *w = existingwindow(id);
    return w && w->myfocus != platform::vbFalse;
}

QVector<WindowId> windoworder(WindowOrder order)
{
    QVector<const WindowRow *> in;
    for (const WindowRow &row : table().rows)
        if (place(row, order) > 0)
            in << &row;
    // The stable sort keeps table order for equal places. For example, places A=2, B=0, C=1 give
    // C, A, and B is left out.
    std::stable_sort(in.begin(), in.end(),
                     [order](const WindowRow *a, const WindowRow *b) { return place(*a, order) < place(*b, order); });
    QVector<WindowId> ids;
    for (const WindowRow *row : in)
        ids << row->id;
    return ids;
}

ProgramWindow *firstinfront(WindowOrder order)
{
    for (WindowId id : windoworder(order))
        if (infront(id))
            return existingwindow(id);
    return nullptr;
}

void destroywindows()
{
    // The list is taken out before any delete, so a destructor that reaches the table finds no
    // made windows.
    auto made = std::move(table().made);
    table().made.clear();
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        delete it->second.data();
}

} // namespace shell
