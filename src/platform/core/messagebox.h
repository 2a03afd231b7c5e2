#pragma once
// Message boxes, modal to the whole program: the call returns only when the
// user has answered.

#include <QString>

namespace platform {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// The program's short title, used as caption where no other is given.
inline const char *const kShortTitle = "Zorbelle";

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MsgResult show(const QString &text, const QString &caption = QString::fromLatin1(kShortTitle),
                           MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) = 0;
};

} // namespace platform
