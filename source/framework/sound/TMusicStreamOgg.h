#pragma once

#include "framework/sound/TMusicStream.h"

// A music title in an Ogg Vorbis file.
class TMusicStreamOgg : public TMusicStream {
    ORBIVANE_CLASS(TMusicStreamOgg, TMusicStream)
public:
    // Only keeps the url and the loop flag; the file is opened when played.
    static std::shared_ptr<TMusicStreamOgg> CreateWithFile(const std::string& url, bool loop, int32_t flags);

protected:
    std::shared_ptr<TMusicStream> makeEmpty() const override;
};
