#include "telescope/main_window.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

namespace lab {

TRadioLab::TRadioLab(Platform& platform, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      platform_(platform),
      optsObj_(std::make_unique<OptsObj>(platform)) {
    setWindowTitle(QStringLiteral("VORN Exercise - Skyhollow"));

    optsObj_->Load(kOptionsFileName, kOptionsVersion);
    options_ = optsObj_->Record();
    SetZone(stationTime_, options_.UtMinusLocal, platform_.clock.Now());

    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    CenterOnScreen();
}

TRadioLab::~TRadioLab() = default;

void TRadioLab::CenterOnScreen() {
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

}  // namespace lab
