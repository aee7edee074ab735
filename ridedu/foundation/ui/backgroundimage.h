#pragma once

#include <QPixmap>
#include <QWidget>

// The main window's background picture, stretched over the whole area.
class BackgroundImage : public QWidget
{
    Q_OBJECT
public:
    explicit BackgroundImage(QWidget *parent = nullptr) : QWidget(parent) {}
    // Loads a picture; an unreadable file keeps the current one.
    bool load(const QString &file);
    QString file() const { return m_file; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    QString m_file;
};
