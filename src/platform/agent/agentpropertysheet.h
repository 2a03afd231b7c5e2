#pragma once
// The mascot's property sheet: a small settings window on the virtual
// screen where a teacher picks the voice, its speed and pitch, the listening
// key and whether listening tips show.

#include "platform/agent/agentsettings.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QSlider;
class QSpinBox;

namespace platform {

class AgentPropertySheet final : public QFrame {
    Q_OBJECT
public:
    AgentPropertySheet(QWidget *screen, const QString &characterName);

    // Fills the controls and shows the sheet in the middle of the screen.
    void open(const AgentSettings &settings);
    // What the controls say now.
    AgentSettings settings() const;

Q_SIGNALS:
    // OK: the settings to keep.
    void accepted(const platform::AgentSettings &settings);
    // "Test": say something with these settings.
    void testRequested(const platform::AgentSettings &settings);

private:
    void takeSingleKey();

    QComboBox *voice_;
    QSlider *speed_;
    QSpinBox *pitch_;
    QKeySequenceEdit *key_;
    QCheckBox *tips_;
    int listeningKey_ = 0;
};

} // namespace platform
