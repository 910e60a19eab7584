#pragma once
// The memo of the data-entry dialogs: a plain multi-line text whose display lines are
// the lines into which memoDisplayLines breaks it at the memo's width, so the lines
// the user sees are the lines the dialogs store and the log prints. Texts are model
// text (Windows-1252) with CR LF between paragraphs.
#include <QPlainTextEdit>

#include <string>
#include <vector>

class QMimeData;

namespace corvalis::memo {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);

    // The whole text, paragraphs separated by CR LF (Text with TextMode 0). Setting it
    // raises textChanged (as typing does).
    void setText(const std::string& text);
    std::string text() const;

    // Replaces the selection with text, or inserts it at the caret (SelText).
    void insertText(const std::string& text);

    // Outer width and height in twips; the text area is the width less the frame
    // (MemoFrameTwips). A width too small for any text still breaks: each character
    // then goes on its own line.
    void setWidthTwips(int twips);
    int widthTwips() const { return widthTwips_; }
    void setHeightTwips(int twips);
    int heightTwips() const { return heightTwips_; }

    // The display lines at the memo's width through the installed memo measurer
    // (TextMode 3 with LineIndex); at least one.
    std::vector<std::string> displayLines() const;
    int lineCount() const;                  // LineCount
    std::string displayLine(int index) const; // 0-based; empty past the end

    // The lines as the control shows them on screen, from its own text layout.
    std::vector<std::string> visibleLines() const;

    // Font of the whole text at the memos' 8.25 points; empty takes "Arial".
    void setFontName(const std::string& name);
    std::string fontName() const { return fontName_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // Puts the soft breaks of every paragraph where memoDisplayLines puts them at the
    // current width and font, and sizes the text area to that width.
    void applyWrapWidth();
    // The same for the paragraphs from position `from` to `to` of the document.
    void rewrap(int from, int to);

    int widthTwips_ = 4000;
    int heightTwips_ = 2000;
    std::string fontName_;
    bool rewrapping_ = false;
    int dirtyFrom_ = -1;
    int dirtyTo_ = -1;
};

} // namespace corvalis::memo
