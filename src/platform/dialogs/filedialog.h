#pragma once
// The open-file dialog. Filters are given as the program writes them,
// description and patterns in turn, separated by bars
// ("midi files (*.mid)|*.mid|all |*.mid;*.wav"); `filterIndex` (1 first)
// is the filter shown first. The answer is the chosen file's host path, or
// nothing when the user cancelled.

#include <QString>

#include <optional>

class QWidget;

namespace platform {

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual std::optional<QString> openfile(const QString &filter, int filterIndex) = 0;
};

// The filters in Qt's form ("midi files (*.mid) (*.mid)"), in order.
QStringList qtfilters(const QString &filter);

// Qt's own (not the desktop's native) dialog, modal over the virtual screen.
class DesktopFileDialog final : public FileDialogService {
public:
    explicit DesktopFileDialog(QWidget *parent = nullptr) : parent_(parent) {}
    std::optional<QString> openfile(const QString &filter, int filterIndex) override;

private:
    QWidget *parent_;
};

} // namespace platform
