#pragma once
// Child-like speech for the recognition benchmark, made from packaged
// voices: flite's and espeak-ng's voices and variants at several rates,
// their pitch and formants raised by up to five semitones (a shorter vocal
// tract), with "um" before, inside "I want ...", drawn out, under classroom
// babble, in an echoing room or with hiss; and things children say that
// hold no command (near words, short phrases, laughter, coughs, babble).
//
// The utterances fall into two halves by voice: the tuning half, to tune
// on, and the held-out half, whose voices and conditions are kept for
// checking that tuning did not fit the tuning half alone.

#include "platform/audio/pcmoutput.h"

#include <QString>
#include <QVector>

class QRandomGenerator;

struct ChildCase {
    QString voice;    // as for BenchVoice
    QString text;     // what was said
    QString expected; // the command, or empty for none
    QString how;      // the changes made to the voice, for reports
    platform::PcmBuffer sound;
};

enum class ChildHalf { Tuning, HeldOut };

// The cases of one half, made afresh (a few seconds: espeak-ng and sox run
// for each). The same half always gives the same cases.
QVector<ChildCase> childCases(ChildHalf half);

// Speech to adapt the acoustic model to children with, in voices apart from
// both halves' (other variants, pitches and rates), changed the same ways:
// sentences that hold every English phone, the commands in other phrases
// than the halves', and the things children say that hold none. `text` is
// what was said; `expected` is empty throughout.
QVector<ChildCase> adaptationCases();

// Runs sox with `effects` on 16 kHz mono sound; the sound unchanged when sox
// fails.
platform::PcmBuffer soxEffects(const platform::PcmBuffer &in, const QStringList &effects);
