#pragma once
// The File menu's Print, Print Setup and Batch Print, and the "Printing..." notice.
#include "platform/ui/qt/CommandSink.h"

#include <QDialog>

#include <functional>

class QLabel;
class QTimer;

namespace corvalis::app {

class DrawArea;

// frmPrinting: "Printing..." for half a second, centred on the screen. Its timer's
// work is Timer1_Timer, which closes it.
class frmPrinting : public QDialog {
    Q_OBJECT
public:
    explicit frmPrinting(QWidget* parent = nullptr);
    void Timer1_Timer();
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;
};

// Replaces the modal notice (tests); empty = the real window.
struct PrintHooks {
    std::function<void()> showPrintingNotice;
};
PrintHooks& printHooks();

// The most files one batch prints.
inline constexpr int BatchFileLimit = 200;

void mnuPrint_Click(DrawArea& window);
void mnuPrintSetupAlt_Click();
void mnuBatchPrint_Click(DrawArea& window);

void registerPrintCommands(DrawArea& window, const ui::CommandSink& sink);

} // namespace corvalis::app
