// SPDX-License-Identifier: Apache-2.0
// A drag source for the session tests: a window titled "tessery-dragsource"
// that starts dragging the files named on its command line (as file URLs, the
// way a file manager offers them) when a mouse button goes down on it.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class CDragSource : public QWidget {
public:
    explicit CDragSource(const QStringList& files) : m_files(files) { setWindowTitle("tessery-dragsource"); }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        QMimeData* pData = new QMimeData;
        QList<QUrl> urls;
        for (const QString& strFile : m_files) urls << QUrl::fromLocalFile(strFile);
        pData->setUrls(urls);
        QDrag* pDrag = new QDrag(this);
        pDrag->setMimeData(pData);
        pDrag->exec(Qt::CopyAction);
    }

private:
    QStringList m_files;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CDragSource source(app.arguments().mid(1));
    source.resize(160, 120);
    source.show();
    return app.exec();
}
