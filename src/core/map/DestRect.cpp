/*
 * Settles the drawn size first and the offset afterwards, so centring works with the scaled size.
 */
#include "map/DestRect.h"

namespace ulv {

QRect DestRect(QSize picture, QSize client, TPictureFit fit) {
    const int pw = picture.width();
    const int ph = picture.height();
    const int cw = client.width();
    const int ch = client.height();
    int w = pw;
    int h = ph;
    if (fit.Stretch || (fit.Proportional && (pw > cw || ph > ch))) {
        if (fit.Proportional && pw > 0 && ph > 0) {
            w = cw;
            // A 200x400 picture in a 100x100 client first gets h 200, which is too tall, and ends
            // as 50x100.
            h = int(int64_t(ph) * w / pw);
            if (h > ch) {
                h = ch;
                w = int(int64_t(pw) * h / ph);
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    QRect rect(0, 0, w, h);
    if (fit.Center)
        rect.translate((cw - w) / 2, (ch - h) / 2);
    return rect;
}

} // namespace ulv
