/*
 * Writes a drawing as text, one line per object, and gives each object a hashed print. dumpDrawing
 * writes the page and world header and then calls dumpObjects, which hands each top-level object
 * to dumpTree. dumpTree writes dumpObject's line for an object, indented two blanks per depth,
 * then recurses into its children. Before recursing it replaces each child's bounds with its
 * parent's place() of them. objectPrint hashes the same lines with the selection cleared and folds
 * in each child's own print.
 */
#include "platform/canvas/Dump.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace corvalis::canvas {

namespace {

// Whole finite values below 1e15 print through long long, with no decimal point. Others print with
// four decimals, and trailing zeros and a bare point are stripped. For example, 2.50004 becomes
// "2.5000" and then "2.5". Likewise -0.00001 becomes "-0.0000", then "-0", and is returned as "0".
std::string num(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        // Control bytes, bytes from 0x7F up, the quote and the backslash become \xHH, so each
        // dumped object stays on one ASCII line and a closing quote cannot be mistaken. A tab, for
        // example, is written \x09.
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool hasOutline(ObjectType t)
{
    return t != ObjectType::Text && t != ObjectType::Picture && t != ObjectType::Group;
}

bool isClosed(ObjectType t)
{
    return t == ObjectType::Rectangle || t == ObjectType::RoundRect || t == ObjectType::Ellipse
        || t == ObjectType::Polygon;
}

void dumpTree(const Object& o, int depth, std::string& out)
{
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += dumpObject(o);
    out += '\n';
    for (const Object& c : o.children) {
        // The child is copied, so the drawing itself is left as it is. Its own children are then
        // placed through this copy, which already holds page bounds.
        Object placed = c;
        placed.bounds = o.place(c.bounds);
        dumpTree(placed, depth + 1, out);
    }
}

} // namespace

const char* typeName(ObjectType type)
{
    switch (type) {
    case ObjectType::Line: return "Line";
    case ObjectType::Rectangle: return "Rectangle";
    case ObjectType::RoundRect: return "RoundRect";
    case ObjectType::Ellipse: return "Ellipse";
    case ObjectType::Arc: return "Arc";
    case ObjectType::Polyline: return "Polyline";
    case ObjectType::Polygon: return "Polygon";
    case ObjectType::Text: return "Text";
    case ObjectType::Picture: return "Picture";
    case ObjectType::Group: return "Group";
    }
    // Reached only for a value outside the listed enumerators.
    return "Unknown";
}

std::string dumpObject(const Object& o)
{
    // Bounds are written with std::to_string, not num, so they keep its fixed six decimals.
    std::string s = std::to_string(o.id) + " " + typeName(o.type) + " " + std::to_string(o.bounds.x1) + ","
        + std::to_string(o.bounds.y1) + "," + std::to_string(o.bounds.x2) + "," + std::to_string(o.bounds.y2);
    if (!o.points.empty()) {
        s += " pts";
        for (const Point& p : o.placedPoints())
            s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    // The ring list appears only when ringRanges() reports more than one ring, but what is printed
    // is the raw rings member.
    if (o.ringRanges().size() > 1) {
        s += " rings";
        for (int n : o.rings)
            s += " " + std::to_string(n);
    }
    if (hasOutline(o.type))
        s += " line " + std::to_string(o.lineStyle) + "/" + std::to_string(o.lineWidth) + "/"
            + std::to_string(o.lineColor);
    if (isClosed(o.type)) {
        if (o.fillStyle == FillPattern)
            s += " fill pattern " + quoted(o.fillPicture.name) + (o.fillPicture.empty() ? " (no bitmap)" : "");
        else if (o.fillStyle == FillFilled)
            s += " fill solid " + std::to_string(o.fillColor);
        else
            s += " fill none";
    }
    if (o.type == ObjectType::Text) {
        s += " text " + quoted(o.text) + " font " + quoted(o.fontName) + " h " + num(o.textHeight);
        if (o.bold)
            s += " bold";
        if (o.italic)
            s += " italic";
        if (o.underline)
            s += " underline";
        if (o.strikethrough)
            s += " strikethrough";
        s += " align " + std::to_string(o.hAlign) + "/" + std::to_string(o.vAlign) + " angle " + num(o.angle);
        if (o.widthFactor != 1)
            s += " stretch " + num(o.widthFactor);
        s += " colour " + std::to_string(o.textColor);
    }
    if (o.type == ObjectType::Picture)
        s += " picture " + quoted(o.picture.name) + (o.picture.empty() ? " (no bitmap)" : "") + " back "
            + std::to_string(o.pictureBackMode) + "/" + std::to_string(o.pictureBackColor);
    if (o.selected)
        s += " sel";
    if (!o.attributes.empty()) {
        s += " {";
        bool first = true;
        for (const auto& [k, v] : o.attributes) {
            if (!first)
                s += "; ";
            first = false;
            // The value is escaped like a quoted text, then its surrounding quotes are cut off
            // again with substr.
            s += k + "=" + quoted(v).substr(1, quoted(v).size() - 2);
        }
        s += "}";
    }
    return s;
}

std::size_t objectPrint(const Object& o)
{
    std::string text;
    // The selection is cleared on a copy, so selecting or deselecting an object leaves its print
    // unchanged.
    if (o.selected) {
        Object plain = o;
        plain.selected = false;
        text = dumpObject(plain);
    } else {
        text = dumpObject(o);
    }
    for (const Object& c : o.children)
        text += "\n" + std::to_string(objectPrint(c));
    // std::hash need only be consistent within one run of the program, so prints are for comparing
    // within a session, not for storing.
    return std::hash<std::string>{}(text);
}

std::string dumpObjects(const Drawing& drawing)
{
    std::string out;
    for (const Object& o : drawing.objects())
        dumpTree(o, 0, out);
    return out;
}

std::string dumpDrawing(const Drawing& drawing)
{
    std::string out = "page " + std::to_string(drawing.pageExtentX()) + " " + std::to_string(drawing.pageExtentY())
        + " world " + num(drawing.worldOriginX()) + " " + num(drawing.worldOriginY()) + " "
        + num(drawing.worldWidth()) + " " + num(drawing.worldHeight()) + "\n";
    return out + dumpObjects(drawing);
}

} // namespace corvalis::canvas
