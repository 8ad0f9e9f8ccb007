/*
 * Every draw writes into one off-screen RGB32 image, and paintEvent copies it to the widget, so a
 * repaint never draws anything again. telescopeView_ decides whether that image holds the
 * telescope picture or the sky map. The map is an AitoffProjection created on first need by
 * EnsureMap and then reused. The pointing, status text and catalogue are kept here so that a later
 * redraw of the map can put back the marker, status line and pulsar dots. pulsarsPlotted_ keeps
 * DrawSkyMap from plotting the dots again until ResetForNewLst or OptionsChanged clears it.
 */
#include "telescope/view_panel.h"

#include <QPainter>

#include "catalogue/plsr_list.h"
#include "platform/picture_file.h"

namespace lab {

ViewPanel::ViewPanel(QWidget* parent)
    : QWidget(parent), panel_(PanelWidth, PanelHeight, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("CRT1"));
    setFixedSize(PanelWidth, PanelHeight);
    // paintEvent covers every pixel with panel_, whose size equals the fixed widget size, so Qt
    // need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    panel_.fill(MapNavy);
}

void ViewPanel::SetViewFile(const std::string& path) {
    if (path.empty()) {
        viewPicture_ = QImage();
        viewPictureLoaded_ = false;
    } else if (!viewPictureLoaded_ || path != viewPath_) {
        viewPicture_ = ReadPictureFile(path);
        viewPictureLoaded_ = !viewPicture_.isNull();
    }
    viewPath_ = path;
    telescopeView_ = viewPictureLoaded_;
    Redraw();
}

void ViewPanel::ShowTelescope() {
    telescopeView_ = viewPictureLoaded_;
    Redraw();
}

void ViewPanel::ShowSkyMap(long double lstHours, PlsrList* catalogue, bool plotPulsars) {
    EnsureMap(lstHours);
    catalogue_ = catalogue;
    plotPulsars_ = plotPulsars;
    telescopeView_ = false;
    Redraw();
}

void ViewPanel::ToggleView() {
    if (!viewPictureLoaded_) return;
    telescopeView_ = !telescopeView_;
    Redraw();
}

void ViewPanel::MoveMarker(long double decDeg, long double raHours) {
    pointingDec_ = decDeg;
    pointingRa_ = raHours;
    pointingKnown_ = true;
    // The pointing is stored even when it cannot be drawn, so DrawSkyMap can put the marker back
    // later.
    if (telescopeView_ || !map_) return;
    map_->MoveTelescopeMarker(decDeg, raHours);
    update();
}

void ViewPanel::SetStatus(const std::string& text) {
    status_ = text;
    // The map gets the text even in telescope view, but the panel's pixels are touched only while
    // the map is shown.
    if (!map_) return;
    map_->SetMapStatus(text);
    if (telescopeView_) return;
    map_->ShowMapStatus();
    update();
}

void ViewPanel::ResetForNewLst(long double lstHours) {
    if (map_) {
        map_->SetupMap(3, 2, panel_.size(), lstHours);
    } else {
        EnsureMap(lstHours);
    }
    pulsarsPlotted_ = false;
    if (plotPulsars_ && catalogue_) {
        map_->PlotPulsarPositions(*catalogue_);
        pulsarsPlotted_ = true;
    }
    // In telescope view the panel keeps the picture; the reset map is drawn when it is next shown.
    if (!telescopeView_) Redraw();
}

void ViewPanel::OptionsChanged(bool plotPulsars) {
    plotPulsars_ = plotPulsars;
    pulsarsPlotted_ = false;
    // Switching the dots off redraws the grid at once; switching them on only clears the flag so
    // the next DrawSkyMap plots them.
    if (map_ && !plotPulsars) map_->DrawMapGrid();
    Redraw();
}

void ViewPanel::EnsureMap(long double lstHours) {
    if (map_) return;
    // map_ draws into panel_; panel_ is declared first, so it is destroyed after the map.
    map_ = std::make_unique<AitoffProjection>(&panel_);
    map_->SetMapStatus(status_);
    map_->SetupMap(3, 2, panel_.size(), lstHours);
}

void ViewPanel::Redraw() {
    if (telescopeView_) {
        DrawTelescope();
    } else {
        DrawSkyMap();
    }
    update();
}

void ViewPanel::DrawTelescope() {
    // The black fill keeps the map from showing around a picture smaller than the panel.
    panel_.fill(Qt::black);
    QPainter painter(&panel_);
    painter.drawImage(0, 0, viewPicture_);
}

void ViewPanel::DrawSkyMap() {
    if (!map_) {
        panel_.fill(MapNavy);
        return;
    }
    if (plotPulsars_ && !pulsarsPlotted_ && catalogue_) {
        map_->PlotPulsarPositions(*catalogue_);
        pulsarsPlotted_ = true;
    }
    // Background first, then the marker and the status line over it.
    map_->ShowMapBackground();
    if (pointingKnown_) map_->MoveTelescopeMarker(pointingDec_, pointingRa_);
    map_->ShowMapStatus();
}

void ViewPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, panel_);
}

}  // namespace lab
