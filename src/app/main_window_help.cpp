// The console's part in the F1 key: the help window on the topic of the window in front.

#include <QApplication>
#include <QEvent>

#include "app/main_window.h"

namespace lab {

namespace {

// Makes the help window modeless again once it is hidden, whatever opened it modal.
class ModalityReset : public QObject {
public:
    explicit ModalityReset(QWidget& helpWindow) : helpWindow_(helpWindow) {
        helpWindow_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &helpWindow_ && event->type() == QEvent::Hide &&
            helpWindow_.windowModality() != Qt::NonModal) {
            helpWindow_.setWindowModality(Qt::NonModal);
        }
        return false;
    }

private:
    QWidget& helpWindow_;
};

}  // namespace

void TRadioLab::WireHelpKey() {
    helpKey_ = std::make_unique<HelpKey>([this](QWidget* window) { HelpKeyPressed(window); });
    helpModalityReset_ = std::make_unique<ModalityReset>(*helpWin_);
}

// The topic is looked up by its title in the list the window's Help menu uses, which becomes
// the help window's list for its links and "Show Help Topics...". A window whose list option is
// empty has no help, as its Help menu; a list without the window's topic (an instructor's own)
// is offered whole.
void TRadioLab::HelpKeyPressed(QWidget* window) {
    const std::optional<WindowHelp> help = HelpForWindow(window);
    if (!help) return;
    std::string listName;
    std::unique_ptr<SelectList>* list = nullptr;
    switch (help->list) {
        case HelpTopicList::Main:
            listName = options_.MainHelpList.str();
            list = &mainTopics_;
            break;
        case HelpTopicList::Analysis:
            listName = options_.AnalysisHelpList.str();
            list = &analysisTopics_;
            break;
        case HelpTopicList::PulsarData:
            listName = options_.PulsarListHelpList.str();
            list = &pulsarTopics_;
            break;
    }
    if (listName.empty()) return;
    const std::string path = options_.ProgramFolder + listName;
    if (!*list) LoadTopicList(platform_.prompts, path, *list);
    if (!*list) return;
    const std::int32_t index = (*list)->FindTopicIndex(help->title, 0);
    const HelpTopic* topic = index >= 0 ? (*list)->TopicAt(index) : nullptr;
    if (topic == nullptr) {
        ShowTopicList(path, *list);
        return;
    }
    (*list)->Selected = static_cast<std::uint16_t>(index);
    helpContext_.ActiveTopicList = list->get();
    helpContext_.CurrentTopic = *topic;
    helpContext_.HasCurrentTopic = true;
    helpContext_.HelpFolder = options_.ProgramFolder;
    helpWin_->SetPrintIdentity(&login_, options_.TableNumber.str());
    ShowHelpInFront();
}

// Over a question or dialog that waits for its answer the help window is modal too, so that it
// can be read, scrolled and closed before the answer is given; over the other windows it is not.
void TRadioLab::ShowHelpInFront() {
    const Qt::WindowModality wanted =
        QApplication::activeModalWidget() != nullptr ? Qt::ApplicationModal : Qt::NonModal;
    if (helpWin_->windowModality() != wanted) {
        helpWin_->hide();
        helpWin_->setWindowModality(wanted);
    }
    helpWin_->ShowTopic();
}

}  // namespace lab
