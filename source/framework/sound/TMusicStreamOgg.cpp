/*
 * Makes Ogg titles. CreateWithFile records the url and loop flag without opening the file and
 * ignores its flags argument. makeEmpty makes Clone return an Ogg title as well.
 */
#include "framework/sound/TMusicStreamOgg.h"

ORBIVANE_DEFINE_CLASS(TMusicStreamOgg, NoMembers<TMusicStreamOgg>)

std::shared_ptr<TMusicStreamOgg> TMusicStreamOgg::CreateWithFile(const std::string& url, bool loop, int32_t) {
    auto stream = std::make_shared<TMusicStreamOgg>();
    stream->url = url;
    stream->loop = loop ? 1 : 0;
    return stream;
}

std::shared_ptr<TMusicStream> TMusicStreamOgg::makeEmpty() const {
    return std::make_shared<TMusicStreamOgg>();
}
