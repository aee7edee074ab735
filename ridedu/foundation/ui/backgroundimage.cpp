/*
 * Paints the loaded picture stretched over the whole widget. While no picture is loaded it paints
 * a two-colour diagonal gradient instead. `load` replaces the picture only when the file reads.
 */
#include "backgroundimage.h"

#include <QPainter>

bool BackgroundImage::load(const QString &file)
{
    QPixmap p;
    if (file.isEmpty() || !p.load(file))
        return false;
    m_picture = p;
    m_file = file;
    update();
    return true;
}

void BackgroundImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, QColor(0xe8, 0xf5, 0xe9));
        g.setColorAt(1, QColor(0xa5, 0xd6, 0xa7));
        painter.fillRect(rect(), g);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
}
