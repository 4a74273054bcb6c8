// SPDX-License-Identifier: Apache-2.0
// Tessery: the box structure of ISO base media files, as a list and a picture.
#include <QGuiApplication>

#include "res/AppResources.h"
#include "app/MyTesseryApp.h"
#include "app/ViewerCommandLine.h"

CMyTesseryApp theApp;

int main(int argc, char** argv)
{
    if (int nStatus = AnswerInfoOptions(argc, argv); nStatus >= 0) return nStatus;
    // The desktop matches our windows to the desktop entry of this name.
    QGuiApplication::setDesktopFileName(TESSERY_APP_ID);
    RegisterAppResources();
    return AfxWinMain(argc, argv);
}
