// The picture viewer: one picture fitted to the window, and the picture editor on request.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace qiv {

class StyleButton;

// Opened modeless by the results list for a picture result:
//
//     if (auto *viewer = windows::show<frmPicture>())
//         viewer->ShowPicture(path);
//
// One viewer at a time; showing another picture reuses it.
class frmPicture : public QWidget {
    Q_OBJECT
public:
    explicit frmPicture(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    StyleButton *cmdEdit = nullptr;
    StyleButton *cmdClose = nullptr;
    // Hidden; holds the full path of the picture shown.
    QLabel *lblPicturePath = nullptr;

    void Form_Load();
    void Form_Resize();
    void cmdEdit_Click();
    void cmdClose_Click();

    // Puts the path into lblPicturePath, reads the picture and sizes the
    // window so that the picture shows at its own size (smaller only when
    // the screen is). Returns false, with the picture area saying so, when
    // the file is not a picture that can be read.
    bool ShowPicture(const QString &path);
    // The picture as read (null when none).
    QPixmap picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap m_picture;
};

} // namespace qiv
