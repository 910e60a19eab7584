#pragma once
// Looking at what was drawn on the main drawing: top-level queries, a walk with groups
// searched too, and a marker object that tells a page rebuild (which removes it) from a
// redraw in place (which keeps it).
#include "drawing/Canvases.h"
#include "platform/canvas/Drawing.h"

#include <functional>
#include <string>
#include <vector>

namespace corvalis::test {

// Queries over the top-level objects, for fixtures to inherit.
struct DrawnObjects {
    static const std::vector<canvas::Object>& all() { return mainCanvas().objects(); }
    static std::vector<const canvas::Object*> where(const std::string& key, const std::string& value)
    {
        std::vector<const canvas::Object*> out;
        for (const auto& o : all())
            if (o.attribute(key) == value)
                out.push_back(&o);
        return out;
    }
    static std::vector<std::string> texts(const std::vector<const canvas::Object*>& objs)
    {
        std::vector<std::string> out;
        for (const auto* o : objs)
            if (o->type == canvas::ObjectType::Text)
                out.push_back(o->text);
        return out;
    }
    static const canvas::Object* textObject(const std::string& text)
    {
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Text && o.text == text)
                return &o;
        return nullptr;
    }
};

inline void forEachDrawnObject(const std::function<void(const canvas::Object&)>& f)
{
    std::function<void(const canvas::Object&)> walk = [&](const canvas::Object& o) {
        f(o);
        for (const canvas::Object& c : o.children)
            walk(c);
    };
    for (const canvas::Object& o : mainCanvas().objects())
        walk(o);
}

// A mark on the page made as the program makes its objects: a page drawn again from
// the data leaves it out (what the user drew would come back), a block drawn again in
// place keeps it.
inline void addTestMarker()
{
    canvas::Drawing& d = mainCanvas();
    d.addObject(canvas::ObjectType::Rectangle, 1, 1, 2, 2);
    d.setAttribute("objname", "testmarker");
    d.markDrawn(d.currentId());
}
inline bool testMarkerKept() { return mainCanvas().findObject("objname", "testmarker") != 0; }

} // namespace corvalis::test
