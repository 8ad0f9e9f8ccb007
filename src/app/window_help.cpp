/*
 * Finds the help topic for any window of the exercise and catches F1 across the whole application.
 * OwnHelp matches a single window by its dynamic type. HelpForWindow walks from the given window
 * through the top-level windows of its parents and returns the first match, so a message box or
 * dialog owned by a receiver form gets the receiver's topic. HelpKey is an application-wide event
 * filter that only reports the window where F1 was typed; the topic is looked up by whoever
 * receives the callback.
 */
#include "app/window_help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "analysis/analysis_form.h"
#include "analysis/hdr_disp.h"
#include "analysis/meas_form.h"
#include "analysis/meas_list_dlg.h"
#include "app/about_box.h"
#include "app/main_window.h"
#include "catalogue/ho_verify_dlg.h"
#include "catalogue/hot_objct_dlg.h"
#include "catalogue/plsr_data_form.h"
#include "help/help_list_dlg.h"
#include "help/help_win.h"
#include "platform/search_text_dlg.h"
#include "receivers/rcvr_form.h"
#include "settings/file_opts_dlg.h"
#include "settings/login_dlg.h"
#include "settings/options_dlg.h"
#include "settings/password_dlg.h"
#include "settings/station_dlg.h"
#include "telescope/date_time_dlg.h"
#include "telescope/sky_coords_dlg.h"

namespace lab {

namespace {

// True when the window's dynamic type is Window or a class derived from it. A null pointer gives
// false, because dynamic_cast of null yields null.
template <typename Window>
bool Is(const QWidget* window) {
    return dynamic_cast<const Window*>(window) != nullptr;
}

// The topic of a window of one of the exercise's own kinds.
std::optional<WindowHelp> OwnHelp(const QWidget* w) {
    using enum HelpTopicList;
    if (Is<TRadioLab>(w)) return WindowHelp{Main, "The Telescope Console"};
    if (Is<TRcvr_Form1>(w)) return WindowHelp{Main, "The Receivers"};
    if (Is<THotObjctDlg>(w) || Is<THOVerifyDlg>(w)) return WindowHelp{Main, "The Hot List"};
    if (Is<TSkyCoordsDlg>(w)) return WindowHelp{Main, "Setting Coordinates"};
    if (Is<TDateTimeDlg>(w)) return WindowHelp{Main, "Setting the Date and Time"};
    if (Is<TLoginDlg>(w)) return WindowHelp{Main, "Logging In"};
    if (Is<TAboutBox>(w)) return WindowHelp{Main, "The Pulsar Exercise"};
    if (Is<TOptionsDlg>(w) || Is<TPasswordDlg>(w) || Is<TPasswordDlg1>(w))
        return WindowHelp{Main, "Instructor Options"};
    if (Is<TStationDlg>(w)) return WindowHelp{Main, "Station and Time Options"};
    if (Is<TFIleOptsDlg>(w)) return WindowHelp{Main, "File Options"};
    if (Is<THelpWin>(w)) return WindowHelp{Main, "On Help"};
    if (Is<THelpLstDlg>(w)) return WindowHelp{Main, "Using the Topic List"};
    if (Is<TGetSrchStrDlg>(w)) return WindowHelp{Main, "Searching and Printing Help"};
    if (Is<TPlsrAnalysisForm1>(w)) return WindowHelp{Analysis, "The Analysis Window"};
    if (Is<THdrDisp>(w)) return WindowHelp{Analysis, "Data Properties and Printing"};
    if (Is<TMeasForm>(w) || Is<TMeasListDlg>(w))
        return WindowHelp{Analysis, "Recording Measurements"};
    if (Is<TPlsrDataForm1>(w)) return WindowHelp{PulsarData, "The Pulsar Data Window"};
    return std::nullopt;
}

}  // namespace

std::optional<WindowHelp> HelpForWindow(const QWidget* window) {
    // Each step moves to the top-level window holding the parent. For example, a message box
    // parented to a receiver form matches nothing, then the form matches and gives "The
    // Receivers". The walk ends at a window with no parent.
    for (const QWidget* w = window; w != nullptr;
         w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr) {
        if (std::optional<WindowHelp> help = OwnHelp(w)) return help;
    }
    return std::nullopt;
}

HelpKey::HelpKey(std::function<void(QWidget* window)> pressed, QObject* parent)
    : QObject(parent), pressed_(std::move(pressed)) {
    // A filter on qApp sees the events of every object in the application before they reach their
    // target.
    qApp->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets other events, and key presses on non-widget objects, be delivered as
    // usual.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
    if (pressed_) pressed_(static_cast<QWidget*>(watched)->window());
    // True keeps F1 from reaching the watched widget, even when no callback is set.
    return true;
}

}  // namespace lab
