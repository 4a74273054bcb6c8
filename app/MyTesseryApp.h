// SPDX-License-Identifier: Apache-2.0
// CMyTesseryApp: the application object and its start-up.
#pragma once
#include "framework/WinApp.h"

class CMyTesseryApp : public CWinApp {
public:
    CMyTesseryApp();
    ~CMyTesseryApp() override;

    BOOL InitInstance() override;

protected:
    // The media kinds the Open dialog offers before all files.
    void AddOpenFilters();
    void OnAppAbout();
    DECLARE_MESSAGE_MAP()
};

// The one application object lives in the program (main.cpp); tests make their own.
extern CMyTesseryApp theApp;
