#pragma once
// The console's view panel: a 320 x 240 screen that shows either a picture of the telescope or
// the whole-sky map with the telescope's pointing marked and, when the options ask for it, the
// catalogue pulsars dotted in cyan. Everything is drawn into an off-screen panel image that the
// widget copies to the screen, so the panel keeps its contents between repaints.

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "telescope/aitoff_projection.h"

namespace lab {

class PlsrList;

class ViewPanel : public QWidget {
public:
    static constexpr int PanelWidth = 320;
    static constexpr int PanelHeight = 240;

    explicit ViewPanel(QWidget* parent = nullptr);

    // The telescope picture comes from the file at `path`; an empty path means there is none.
    // The view becomes the telescope when the picture can be read, the sky map otherwise, so a
    // missing or unreadable picture leaves the sky map as the only view.
    void SetViewFile(const std::string& path);

    // True while the telescope picture is shown; the view label reads "Telescope" then and
    // "Sky Map" otherwise.
    bool TelescopeView() const { return telescopeView_; }
    bool ViewPictureLoaded() const { return viewPictureLoaded_; }

    // Shows the telescope picture (or the sky map when there is no picture).
    void ShowTelescope();

    // Shows the sky map. The map is set up for `lstHours` when this is its first use; the
    // catalogue (may be null) and whether its pulsars are plotted are kept for later redraws.
    void ShowSkyMap(long double lstHours, PlsrList* catalogue, bool plotPulsars);

    // The "View" button: once a telescope picture is loaded, switches between it and the map.
    void ToggleView();

    // The telescope now points at this declination (degrees) and right ascension (hours); the
    // marker follows in sky-map view, and is drawn there when the map is next shown.
    void MoveMarker(long double decDeg, long double raHours);

    // The map's status line: a target slew's progress, or empty.
    void SetStatus(const std::string& text);

    // Sets the map up again around the four-hour meridian nearest the new sidereal time (the
    // console's first paint, and a changed date or time) and re-plots the pulsars.
    void ResetForNewLst(long double lstHours);

    // The options changed: the pulsars are plotted afresh on the next map redraw when
    // `plotPulsars`, and wiped from the map at once when not.
    void OptionsChanged(bool plotPulsars);
    bool PulsarsPlotted() const { return pulsarsPlotted_; }

    // What the panel shows, pixel for pixel.
    const QImage& PanelImage() const { return panel_; }
    // The sky map; null until it is first set up.
    const AitoffProjection* Map() const { return map_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void EnsureMap(long double lstHours);
    void Redraw();
    void DrawSkyMap();
    void DrawTelescope();

    QImage panel_;
    std::unique_ptr<AitoffProjection> map_;
    std::string viewPath_;
    QImage viewPicture_;
    bool viewPictureLoaded_ = false;
    bool telescopeView_ = false;
    PlsrList* catalogue_ = nullptr;
    bool plotPulsars_ = false;
    bool pulsarsPlotted_ = false;
    bool pointingKnown_ = false;
    long double pointingDec_ = 0;  // degrees
    long double pointingRa_ = 0;   // hours
    std::string status_;
};

}  // namespace lab
