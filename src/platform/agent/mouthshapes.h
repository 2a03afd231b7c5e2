#pragma once
// Lip sync: which mouth overlay of the character shows for each phone that
// flite speaks, and which phone sounds at a given moment of the speech.

#include "platform/agent/characterfile.h"
#include "platform/speech/synthesizer.h"

#include <QString>
#include <QVector>

namespace platform {

// The mouth for one flite phone ("pau" and unknown phones close it).
MouthShape mouthShapeForPhone(const QString &phone);

// The mouth at `seconds` from the start of the speech: the phone sounding
// then, each phone lasting from the previous one's end to its own end.
// Before the first and after the last phone the mouth is closed.
MouthShape mouthShapeAt(const QVector<PhoneTiming> &phones, double seconds);

} // namespace platform
