/*
 * Checks that pasted or program-set text in a dialog's one-line edits is reduced to one line.
 * GuardTextEdits equips the dialog's line edits with a validator, and OneLineEditText gives the
 * same conversion as a plain function. Line breaks, tabs and the Unicode line and paragraph
 * separators become spaces, and other control characters are dropped; a CR LF pair becomes a
 * single space. Both dialog runners must guard a dialog before it runs, a second guard keeps the
 * first validator, and a spin box's inner edit gets none.
 */
#include "platform/text_edits.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "pasted_text.h"
#include "platform/desktop_dialogs.h"
#include "platform/scripted_dialogs.h"

namespace lab {
namespace {

using testing::kControlPaste;
using testing::kControlPasteKept;
using testing::PasteInto;

// A dialog with a name, a comment with a typing limit and a number spin box.
struct SmallDialog {
    SmallDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        name->setObjectName("Name");
        comment->setObjectName("Comment");
        // The limit of 4 shows how the typing limit combines with the cleaning of pasted text.
        comment->setMaxLength(4);
        // The casts give the initializer list a single element type.
        for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(comment),
                           static_cast<QWidget*>(number)}) {
            layout->addWidget(w);
        }
    }
    QDialog dialog;
    // The dialog is declared first, so it exists when these widgets are created with it as their
    // parent; reordering the members would parent them to an unconstructed object.
    QLineEdit* name = new QLineEdit(&dialog);
    QLineEdit* comment = new QLineEdit(&dialog);
    QSpinBox* number = new QSpinBox(&dialog);
};

TEST(TextEditsTest, PastedControlCharactersAreTakenOut) {
    struct Case {
        const char* what;
        QString pasted;
        QString kept;
    };
    const Case cases[] = {
        {"names on two lines", QStringLiteral("Ann Lee\r\nBo Chen"),
         QStringLiteral("Ann Lee Bo Chen")},
        {"a copied table row", QStringLiteral("Ann\tLee\t7\n"), QStringLiteral("Ann Lee 7 ")},
        {"lone CR and LF", QStringLiteral("a\rb\nc"), QStringLiteral("a b c")},
        {"escape sequence, bell, delete", QStringLiteral("a\x1b[2Jb\x07\x7F"),
         QStringLiteral("a[2Jb")},
        {"a zero character", QString(QChar(u'a')) + QChar(0) + QChar(u'b'), QStringLiteral("ab")},
        {"next line and C1 controls", QStringLiteral("a\u0085b\u009Bc"), QStringLiteral("a bc")},
        {"line and paragraph separators", QStringLiteral("a\u2028b\u2029c"),
         QStringLiteral("a b c")},
        {"the whole set", kControlPaste, kControlPasteKept},
        {"Latin-1 letters stay", QStringLiteral("J\u00F6rg M\u00FCller"),
         QStringLiteral("J\u00F6rg M\u00FCller")},
    };
    SmallDialog small;
    GuardTextEdits(small.dialog);
    for (const Case& c : cases) {
        PasteInto(small.name, c.pasted);
        EXPECT_EQ(small.name->text(), c.kept) << c.what;
        // The standalone conversion must give the same text as pasting into a guarded edit.
        EXPECT_EQ(OneLineEditText(c.pasted), c.kept) << c.what;
    }

    // Pasted into the middle, the cursor stands behind what was inserted.
    small.name->setText(QStringLiteral("AnnLee"));
    // Position 3 lies between "Ann" and "Lee". The pasted CR LF becomes one space, so the cursor
    // ends at 4, just after that space.
    small.name->setCursorPosition(3);
    QGuiApplication::clipboard()->setText(QStringLiteral("\r\n"));
    small.name->paste();
    EXPECT_EQ(small.name->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(small.name->cursorPosition(), 4);

    // The typing limit takes what fits; the text set by the program is kept to one line too.
    PasteInto(small.comment, kControlPaste);
    // The cleaning and the limit of 4 together leave the text below.
    EXPECT_EQ(small.comment->text(), QStringLiteral("a b"));
    small.comment->setText(QStringLiteral("x\ny"));
    EXPECT_EQ(small.comment->text(), QStringLiteral("x y"));
}

TEST(TextEditsTest, EveryDialogRunnerGuardsTheDialogsEdits) {
    {
        SmallDialog small;
        // The scripted runner's failures become gtest failures here.
        ScriptedDialogs dialogs([](const std::string& failure) { ADD_FAILURE() << failure; });
        dialogs.Expect("", [&](QDialog&) {
            PasteInto(small.name, kControlPaste);
            small.dialog.accept();
        });
        EXPECT_EQ(dialogs.Run(small.dialog), QDialog::Accepted);
        EXPECT_EQ(small.name->text(), kControlPasteKept);
    }
    {
        SmallDialog small;
        ExecDialogRunner dialogs;
        // A zero-delay single shot fires only once the runner's event loop is running the dialog,
        // so the paste comes after the runner has guarded it.
        QTimer::singleShot(0, &small.dialog, [&] {
            PasteInto(small.name, kControlPaste);
            small.dialog.accept();
        });
        EXPECT_EQ(dialogs.Run(small.dialog), QDialog::Accepted);
        EXPECT_EQ(small.name->text(), kControlPasteKept);
    }
}

TEST(TextEditsTest, GuardingTwiceChangesNothingAndSpinBoxesKeepTheirNumbers) {
    SmallDialog small;
    GuardTextEdits(small.dialog);
    const QValidator* first = small.name->validator();
    GuardTextEdits(small.dialog);
    // Comparing pointers shows that the second guard did not replace the validator.
    EXPECT_EQ(small.name->validator(), first);
    const QLineEdit* numberEdit = small.number->findChild<QLineEdit*>();
    ASSERT_NE(numberEdit, nullptr);
    // The spin box's inner edit keeps its own validator, so a number set on the box reads back
    // unchanged.
    EXPECT_EQ(dynamic_cast<const OneLineValidator*>(numberEdit->validator()), nullptr);
    small.number->setValue(42);
    EXPECT_EQ(small.number->value(), 42);
    testing::ExpectEveryEditKeepsOneLine(small.dialog);
}

}  // namespace
}  // namespace lab
