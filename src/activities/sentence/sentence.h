#pragma once
// Build a Sentence: a letter's picture, its small letter and the words of
// its sentence shuffled on a top row; the child drags them one by one onto
// a second row and tests the sentence with the green head. The eye shows
// and hides the answer row. A right sentence plays the letter's sentence;
// three seconds later the next one is dealt. Opened from the hub.

#include "activities/frame/activitywindow.h"

#include <QPointer>
#include <QVector>

namespace platform {
class Random;
}

namespace activities {

class frmsentenceForm final : public activities::ActivityWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId windowid{"frmsentence"};

    frmsentenceForm();

    static constexpr int kWords = 5;

    QString sentenceletter = QStringLiteral("A");
    int sentencecolour = 1;

    void sentencehelp();
    void help() override { sentencehelp(); }

    // The order (indices 0..4 into `cells`) the word labels take: a random
    // order of the five cells that never reads like `cells` itself when
    // they hold two or more different words.
    static QVector<int> shuffleorder(const QStringList &cells, platform::Random &random);
    // The colour after `colour`: 1, 4, 5, 9, 14, 15, 1, ...
    static int nextcolour(int colour);
    // The five cells of a capital letter's sentence.
    QStringList sentenceof(QChar letter) const;

protected:
    void createActivityControls() override;
    void setletterfonts(double s) override;
    void dealfirstquestion() override;
    bool busy() const override;
    void onrandom() override;

private:
    // The words of the sentences, five a letter, read at every load.
    QStringList sentencewords_;
    void createRows();
    platform::Label *rowlabel(const QString &name, int index, int column, int top);
    void shufflewords();
    void newsentence();
    void fillanswer();
    void colourlabels();
    void dropon(int target, platform::Control *source);
    void test(int button);
    void toggleanswer();
    void cutsound();

    QVector<QPointer<platform::Label>> words_, targets_, answers_;
    QPointer<platform::Image> Image1, Image2, Image3, Imgeye;
    QPointer<platform::Label> Lblletter;
    QPointer<platform::Timer> Timer2, Timer4;
};

frmsentenceForm &frmsentence();

} // namespace activities
