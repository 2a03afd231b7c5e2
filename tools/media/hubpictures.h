#pragma once
// The pictures of the More Activities hub's entries that show neither a
// letter nor a card: a keyboard, a blackboard, letters falling into a
// basket, an ear over a microphone, music notes and a back arrow. Each is
// drawn at the size the hub's content table gives it.

#include <QImage>
#include <QString>

namespace mediatool {

// The picture at `programPath`, or a null image when the path is not one
// of the hub's.
QImage drawHubPicture(const QString &programPath);

} // namespace mediatool
