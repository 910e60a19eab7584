// Save Drawing As through the real (non-native) file dialog: the type the user picks, or the
// extension the user types, writes that format.
#include "AppFixture.h"

#include "app/BitmapSize.h"
#include "app/DrawingFiles.h"
#include "drawing/Positioning.h"
#include "platform/canvas/Drawing.h"
#include "platform/ui/qt/QtUi.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace corvalis::test {
namespace {

// Answers the modal windows as a user would: in the file dialog picks the type with
// the keyboard, enters the name and clicks Save; OK in the bitmap size dialog and the
// message boxes.
class DialogUser : public QObject {
public:
    DialogUser(int typeIndex, QString name) : typeIndex_(typeIndex), name_(std::move(name))
    {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { step(); });
        timer_.start();
    }
    bool sawBitmapSize = false;
    QStringList messages;
    QStringList typesListed;

private:
    void step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!combo || !edit) {
                dialog->reject();
                return;
            }
            typesListed.clear();
            for (int i = 0; i < combo->count(); ++i)
                typesListed << combo->itemText(i);
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Home);
            for (int i = 0; i < typeIndex_; ++i)
                QTest::keyClick(combo, Qt::Key_Down);
            if (dialog == answered_)
                return;
            answered_ = dialog;
            // The whole path pasted in at once: typed letter by letter, the dialog's
            // completion would select each folder on the way.
            edit->setFocus();
            edit->setText(name_);
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QPushButton* save = buttons ? qobject_cast<QPushButton*>(buttons->button(QDialogButtonBox::Save)) : nullptr;
            if (!save && buttons)
                save = qobject_cast<QPushButton*>(buttons->button(QDialogButtonBox::Open));
            if (save)
                save->click();
            else
                dialog->reject();
        } else if (auto* size = qobject_cast<app::frmBitmapSize*>(modal)) {
            sawBitmapSize = true;
            size->Text1->setText(QStringLiteral("320"));
            QTest::mouseClick(size->Command1, Qt::LeftButton);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    }
    int typeIndex_;
    QString name_;
    QPointer<QFileDialog> answered_;
    QTimer timer_;
};

class DrawingDialogTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDrawingFilesState();
        ui::setUi(&qt_);
    }
    void TearDown() override
    {
        ui::setUi(&*ui);
        app::resetDrawingFilesState();
        AppTest::TearDown();
    }
    ui::QtUi qt_;
};

TEST_F(DrawingDialogTest, TheTypeChosenOrTheExtensionTypedDecidesTheFormat)
{
    struct Case {
        int type;   // position in the dialog's list of types
        const char* typed;
        const char* written;
        size_t offset;
        std::string magic;
    };
    const Case cases[] = {
        {0, "plan", "plan.vdf", 0, "CORVALIS-VDF"},
        {1, "log2.dxf", "log2.dxf", 0, "999\ndxflib"},   // the comment that opens our DXF
        {2, "pic", "pic.bmp", 0, "BM"},
        {3, "meta", "meta.wmf", 0, std::string("\xD7\xCD\xC6\x9A", 4)},
        {4, "enh", "enh.emf", 40, " EMF"},
        // A typed extension of one of the five chooses that type, whatever the list shows.
        {0, "chart.dxf", "chart.dxf", 0, "999\ndxflib"},
        {3, "site.VDF", "site.VDF", 0, "CORVALIS-VDF"},
    };
    app::DrawArea& w = window();
    NewDrawing();
    mainCanvas().addObject(canvas::ObjectType::Line, 600, 600, 1200, 1800);
    for (const Case& c : cases) {
        DialogUser user(c.type, QString::fromStdString(data_ + c.typed));
        w.runItem("mnuSaveAs");
        ASSERT_EQ(user.typesListed.size(), 5) << c.typed;
        EXPECT_EQ(user.typesListed[c.type].toStdString(), app::drawingFormats()[c.type].description);
        const std::string path = data_ + c.written;
        ASSERT_TRUE(std::filesystem::exists(path)) << c.written;
        EXPECT_EQ(readFileBytes(path).substr(c.offset, c.magic.size()), c.magic) << c.written;
        EXPECT_EQ(user.messages, QStringList{QString::fromStdString("File Saved:  " + path)});
        EXPECT_EQ(user.sawBitmapSize, c.written == std::string("pic.bmp")) << c.written;
        EXPECT_EQ(docstate().DrawingFilePath, path);
    }
    EXPECT_EQ(QImage(QString::fromStdString(data_ + "pic.bmp")).width(), 320);
}

} // namespace
} // namespace corvalis::test
