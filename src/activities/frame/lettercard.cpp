/*
 * Fetches pictures from the media tree, logging any that are missing, and falls back to a drawn
 * card so a letter always has one to show.
 */
#include "activities/frame/lettercard.h"

#include "shell/medianames.h"
#include "shell/picture.h"

#include <QPainter>
#include <QtGlobal>

#include <cstdio>

namespace activities {

QPixmap emptycard(int code)
{
    QPixmap card(media::sizes::card);
    card.fill(Qt::white);
    QPainter p(&card);
    QFont font = p.font();
    font.setPixelSize(card.height() * 2 / 3);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(card.rect(), Qt::AlignCenter, QString(QChar(code)));
    return card;
}

QPixmap treepicture(const QString &path)
{
    // A missing file comes back as a null picture; it is passed on as it is so lettercard can tell
    // and draw a card instead.
    const QPixmap picture = mediapicture(path);
    if (picture.isNull())
        std::fprintf(stderr, "zorbelle: missing picture %s\n", qPrintable(path));
    return picture;
}

QPixmap lettercard(int code)
{
    const QPixmap card = treepicture(media::letterPicture(code));
    return card.isNull() ? emptycard(code) : card;
}

} // namespace activities
