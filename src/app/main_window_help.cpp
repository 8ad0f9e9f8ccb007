// The main window's help: the Help menu (the help window on a topic, the instructor's own help,
// the topic list) and its part in the F1 key, the help window on the topic of the window in front.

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

// The help window on a topic of a file in the program folder.
void TRadioLab::OnHelp1Click() {
    helpContext_.ActiveTopicList = mainTopics_.get();
    helpContext_.SetTopic("On Help", options_.HelpFile.str());
    helpContext_.HelpFolder = options_.ProgramFolder;
    helpWin_->SetPrintIdentity(&login_, options_.TableNumber.str());
    helpWin_->ShowTopic();
}

void TRadioLab::User1Click() {
    helpContext_.ActiveTopicList = mainTopics_.get();
    helpContext_.SetTopic("User Help", options_.UserHelpFile.str());
    helpContext_.HelpFolder = options_.ProgramFolder;
    helpWin_->SetPrintIdentity(&login_, options_.TableNumber.str());
    helpWin_->ShowTopic();
}

void TRadioLab::Topics1Click() {
    ShowTopicList(options_.ProgramFolder + options_.MainHelpList.str(), mainTopics_);
}

// A window's topic list, loaded from its file when it is first wanted; the chosen topic opens
// in the help window.
void TRadioLab::ShowTopicList(const std::string& path, std::unique_ptr<SelectList>& list) {
    if (!list) LoadTopicList(platform_.prompts, path, list);
    if (!list) return;
    helpContext_.ActiveTopicList = list.get();
    helpContext_.HelpFolder = options_.ProgramFolder;
    if (platform_.dialogs.Run(*helpLstDlg_) != QDialog::Accepted) return;
    const HelpTopic* topic = list->TopicAt(list->Selected);
    if (topic == nullptr) return;
    helpContext_.CurrentTopic = *topic;
    helpContext_.HasCurrentTopic = true;
    helpWin_->SetPrintIdentity(&login_, options_.TableNumber.str());
    helpWin_->ShowTopic();
}

void TRadioLab::EnableHelpItems() {
    // Changed list names are read anew: the main list at once, so that the help window opened
    // by "On Help" or "User" has its related-topic links and its topic list; the lists of the
    // other windows when they are next wanted.
    helpContext_.ActiveTopicList = nullptr;
    mainTopics_.reset();
    analysisTopics_.reset();
    pulsarTopics_.reset();
    Item("OnHelp1")->setEnabled(!options_.HelpFile.empty());
    Item("Topics1")->setEnabled(!options_.MainHelpList.empty());
    Item("User1")->setEnabled(!options_.UserHelpFile.empty());
    if (Item("Topics1")->isEnabled()) {
        LoadTopicList(platform_.prompts, options_.ProgramFolder + options_.MainHelpList.str(),
                      mainTopics_);
    }
    helpContext_.ActiveTopicList = mainTopics_.get();
}

}  // namespace lab
