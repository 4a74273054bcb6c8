// Tessery: the box structure of ISO base media files, as a list and a picture.
#include "AppResources.h"
#include "MyTesseryApp.h"

CMyTesseryApp theApp;

int main(int argc, char** argv)
{
    RegisterAppResources();
    return AfxWinMain(argc, argv);
}
