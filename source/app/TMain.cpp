#include "app/TMain.h"

#include "app/BuildStamp.h"
#include "app/TMyApp.h"
#include "framework/base/TIncBin.h"
#include "framework/log/TLogger.h"
#include "framework/time/Time.h"
#include "platform/TPlatform.h"
#include "platform/TSDLPlatform.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {
std::string trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return std::string();
    }
    const size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}
} // namespace

std::string TMain::VersionText() {
    const std::string stamp = trim(TIncBin::Get("incbin::source/version.txt").value_or(""));
    return "v1.0 Build \"" + stamp + "\"";
}

std::string TMain::WindowTitle() {
    return "Orbivane " + VersionText();
}

int TMain::Run(int argc, char** argv) {
    try {
        TLogger::Initialize();
        SetPlatform(std::make_unique<TSDLPlatform>());
        for (int i = 1; i < argc; ++i) {
            Platform().appArgs.emplace_back(argv[i]);
        }
        Time::Initialize();
        TIncBin::Register("source/version.txt", GetEmbeddedBuildStamp());
        auto app = std::make_shared<TMyApp>();
        app->Init(30, 30, 60);
        app->SetTitle(WindowTitle());
        app->Run();
        Platform().CloseGraphics();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Orbivane cannot continue: %s\n", error.what());
        return 1;
    }
}
