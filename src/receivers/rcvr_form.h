#pragma once
// A receiver window: one channel of the radio telescope's receiver. It shows the received signal
// as a trace sweeping across a small oscilloscope-like display and lets the student tune the
// frequency and set the gain and the seconds per sweep. Receiver 1, the master, is opened from
// the console; it owns the timer that drives the whole family, the pulse source, the time scale,
// the start and stop of reception, the pulse sound and the recording. Up to two slaves
// (receivers 2 and 3), added with "Add Channel", have their own frequency, increment and gain
// and follow the master in everything else.
//
// The windows delete themselves when closed. What the main window does is described in
// receiver_context.h.

#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "catalogue/plsr_rec.h"
#include "receivers/receiver_context.h"
#include "receivers/receiver_display.h"
#include "receivers/receiver_sample.h"
#include "receivers/receiver_sweep.h"
#include "receivers/receiver_trace.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace lab {

struct SoundInputs;

// Two arrow buttons, up and down, that step a read-out.
class SpinButton : public QWidget {
public:
    SpinButton(const char* name, QWidget* parent);
    std::function<void(bool up)> clicked;
};

class TRcvr_Form1 : public QWidget {
    Q_OBJECT

public:
    // Size of the client area in pixels.
    static constexpr int kClientWidth = 638;
    static constexpr int kClientHeight = 152;

    // The master: receiver 1, placed at the top left corner of the screen.
    static TRcvr_Form1* CreateMaster(ReceiverContext& context);
    // The receiver with the index that the stack's NewRcvrIndx was set to. An unset index is a
    // fault of the program: it is reported and the program ends (none is returned).
    static TRcvr_Form1* Create(ReceiverContext& context);
    ~TRcvr_Form1() override;

    // The main window's beam pulsar (none, or a record that is none: no pulsar near the
    // pointing) and its distance from the pointing, degrees. The record must stay valid until
    // the next call; the main window hands over its own BeamPulsar field.
    void SetBeam(const PlsrRec* pulsar, long double distanceDeg);

    // --- handlers ---
    void FormActivate();
    void FormMove();
    void FreqSpin1Click(bool up);
    void FreqSpin2Click(bool up);
    void VertSpinClick(bool up);
    void HorzSpinClick(bool up);
    void SlaveBtnClick();
    void AlignBtnClick();
    void RcvBtnClick();
    void RcrdBtnClick();
    void VolScrollChange(int position);
    void Timer1Timer();
    void Display1MouseDown(Qt::MouseButton button, QPoint at);
    void Display1MouseMove(Qt::MouseButtons held, QPoint at);
    void Display1MouseUp(Qt::MouseButton button, QPoint at);
    void FormDblClick();

    // --- what the window shows and holds ---
    int RcvrIndex() const { return rcvrIndex_; }
    bool IsMaster() const { return rcvrIndex_ == 0; }
    int Column() const { return column_; }
    int IncrIndex() const { return incrIndex_; }
    long double Freq() const { return freq_; }
    long double FreqIncr() const { return freqIncr_; }
    long double VertGain() const { return vertGain_; }
    long double DisplayScale() const { return displayScale_; }
    long double HorzSecs() const { return horzSecs_; }
    long double SweepSecs() const { return sweepSecs_; }
    long double SampleInterval() const { return sampleInterval_; }
    bool Receiving() const { return receiving_; }
    bool Stopping() const { return stopping_; }
    // The sweep runs: from the start of reception to the end of the sweep in which Stop came.
    bool Sweeping() const;
    bool SoundOn() const { return soundOn_; }
    const std::string& CaptionPrefix() const { return captionPrefix_; }
    const std::string& CaptionInfo() const { return captionInfo_; }
    std::string BeamName() const { return sampler_->BeamName.str(); }
    const PlotDataObj& Trace() const { return trace_; }
    int Cursor0X() const { return cursorX_[0]; }
    int Cursor1X() const { return cursorX_[1]; }
    bool TimerRunning() const { return Timer1.isActive(); }
    ReceiverSampler& Sampler() { return *sampler_; }
    ReceiverDisplay& Display() { return *Display1; }

    // The controls, by their names in the window.
    QLabel *Freq1Disp = nullptr, *Freq2Disp = nullptr, *VertDisp = nullptr, *HorzDisp = nullptr;
    QLabel *AlignDisp = nullptr, *ModeDisp = nullptr, *RcrdDisp = nullptr, *VolLbl = nullptr;
    SpinButton *FreqSpin1 = nullptr, *FreqSpin2 = nullptr, *VertSpin = nullptr, *HorzSpin = nullptr;
    QPushButton *SlaveBtn = nullptr, *AlignBtn = nullptr, *RcvBtn = nullptr, *RcrdBtn = nullptr;
    QScrollBar* VolScroll = nullptr;

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TRcvr_Form1(ReceiverContext& context, int rcvrIndex);

    // --- window and stack (rcvr_form.cpp) ---
    void BuildControls();
    void Refresh();
    void ShowCaption();
    void RepaintDisplay();
    void SetReadoutLocked(QLabel* readout, bool locked);
    void LockControls(bool recordArmed);
    void UnlockControls();
    TRcvr_Form1* Master() const { return context_.stack.Master(); }
    TRcvr_Form1* Slave(int index) const;
    void LayOutStack();
    void PutSlavesBack();
    void PlaceMaster();
    void PlaceSlave(int index);
    void DropStoredTraces();

    // --- reception (receiver_reception.cpp) ---
    void StartReception();
    void RegenerateBuffer();
    // One sample on this receiver; on the master true when the stopping sweep has ended.
    bool SampleStep();
    // Draws what this tick's samples left waiting on every receiver's display.
    void FlushDisplays();
    void EndReception();
    void FinishRecording();
    void SetCursorAt(int cursor, int column);
    void RemoveCursors();
    double Now() const;
    SoundInputs Inputs() const;
    bool SoundPlaying() const;

    ReceiverContext& context_;
    const OptionsRecord& options_;
    std::unique_ptr<ReceiverSampler> sampler_;

    int rcvrIndex_ = 0;
    int column_ = LastColumn;
    int drawnColumn_ = LastColumn;  // the column of this step's sample (slaves draw there too)
    int incrIndex_ = 5;
    long double freq_ = 600;
    long double freqIncr_ = 100;
    long double lastFreq_ = 600;  // MHz, the frequency the clicks were last timed for
    long double vertGain_ = 1;
    long double baseGain_ = 1;
    long double displayScale_ = 1;
    long double horzSecs_ = 4;
    long double sweepSecs_ = 4;
    long double sampleInterval_ = 0;
    bool receiving_ = false;
    bool stopping_ = false;
    bool sweeping_ = false;  // master: the timer drives a sweep
    bool busy_ = false;      // master: the hourglass shows from Stop to the end of the sweep
    bool soundOn_ = false;
    std::string captionPrefix_;  // at most 32 characters
    std::string captionInfo_;    // at most 60 characters
    PlotDataObj trace_{DisplayWidth};
    std::array<int, 2> cursorX_{-1, -1};
    bool dragLeft_ = false, dragRight_ = false;
    SweepPacer pacer_;
    bool firstMove_ = true;
    bool placing_ = false;  // the stack is moving this window
    bool closed_ = false;

    ReceiverDisplay* Display1 = nullptr;
    QTimer Timer1;
};

}  // namespace lab
