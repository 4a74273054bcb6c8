// SPDX-License-Identifier: Apache-2.0
#include "framework/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

BOOL AfxLoadStandardTranslations(LPCTSTR lpszLocale)
{
    // Owned by the application object, so it goes with it.
    static QPointer<QTranslator> s_pInstalled;
    QCoreApplication* pApp = QCoreApplication::instance();
    if (!pApp || !lpszLocale) return FALSE;
    const QLocale locale(QString::fromUtf8(lpszLocale));
    QTranslator* pTranslator = new QTranslator(pApp);
    if (!pTranslator->load(locale, "qtbase", "_",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete pTranslator;
        return FALSE;
    }
    if (s_pInstalled) {
        QCoreApplication::removeTranslator(s_pInstalled);
        delete s_pInstalled;
    }
    s_pInstalled = pTranslator;
    QCoreApplication::installTranslator(pTranslator);
    // Dates, sizes and type names in those dialogs follow the same language.
    QLocale::setDefault(locale);
    return TRUE;
}
