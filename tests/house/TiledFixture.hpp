#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace vtest {

// Writes small house maps in Tiled's JSON, placed in world units and storeys
// (32 px to the unit, storey n at y = n x 5.7499), for loader and validator tests.
class TiledMap {
public:
    static constexpr double kStorey = 5.7499;

    struct Prop {
        std::string name, type, json;  // json: the value as JSON text
    };
    static Prop str(std::string n, std::string v) { return {std::move(n), "string", "\"" + v + "\""}; }
    static Prop num(std::string n, double v) {
        std::ostringstream o;
        o << v;
        return {std::move(n), "float", o.str()};
    }
    static Prop whole(std::string n, int v) { return {std::move(n), "int", std::to_string(v)}; }
    static Prop flag(std::string n, bool v) { return {std::move(n), "bool", v ? "true" : "false"}; }

    TiledMap(int widthUnits, int heightUnits) : w_(widthUnits), h_(heightUnits) {}

    // A rectangle from x0 to x1 and y0 to y1 (units, y up). Returns its id.
    int rect(const std::string& type, double x0, double x1, double y0, double y1, std::vector<Prop> props = {},
             const std::string& typeKey = "type") {
        long top = px(y1), bottom = px(y0);
        std::ostringstream o;
        o << "{\"id\":" << next_ << ",\"name\":\"\",\"" << typeKey << "\":\"" << type << "\",\"x\":"
          << std::lround(x0 * 32) << ",\"y\":" << top << ",\"width\":" << std::lround((x1 - x0) * 32)
          << ",\"height\":" << (bottom - top) << ",\"rotation\":0,\"visible\":true" << propsJson(props) << "}";
        objects_.push_back(o.str());
        return next_++;
    }
    int point(const std::string& type, double x, double y, std::vector<Prop> props = {}) {
        std::ostringstream o;
        o << "{\"id\":" << next_ << ",\"name\":\"\",\"type\":\"" << type << "\",\"x\":" << std::lround(x * 32)
          << ",\"y\":" << px(y) << ",\"width\":0,\"height\":0,\"point\":true,\"rotation\":0,\"visible\":true"
          << propsJson(props) << "}";
        objects_.push_back(o.str());
        return next_++;
    }
    // An object written as given (for shapes the loader refuses).
    int raw(const std::string& body) {
        objects_.push_back("{\"id\":" + std::to_string(next_) + "," + body + "}");
        return next_++;
    }

    // The usual pieces.
    int floor(int storey, double x0, double x1) {
        return rect("Floor", x0, x1, storey * kStorey, (storey + 1) * kStorey, {whole("storey", storey)});
    }
    int stairs(int storey, double x0, double x1, const std::string& entry) {
        return rect("Stairs", x0, x1, storey * kStorey, (storey + 1) * kStorey, {str("entry", entry)});
    }
    int wall(double x0, double x1, double y0, double y1) { return rect("Wall", x0, x1, y0, y1); }
    int door(int storey, double x, double offsetUnits) {
        return point("Door", x, storey * kStorey, {num("spawnOffset", offsetUnits * 32)});
    }

    std::string text(const std::string& layer = "Geometry") const {
        std::ostringstream o;
        o << "{\"type\":\"map\",\"orientation\":\"orthogonal\",\"infinite\":false,\"width\":" << w_
          << ",\"height\":" << h_ << ",\"tilewidth\":32,\"tileheight\":32,\"tilesets\":[],\"layers\":["
          << "{\"type\":\"objectgroup\",\"id\":1,\"name\":\"" << layer << "\",\"objects\":[";
        for (size_t i = 0; i < objects_.size(); ++i) o << (i ? "," : "") << objects_[i];
        o << "]}]}";
        return o.str();
    }

private:
    long px(double y) const { return std::lround(h_ * 32 - y * 32); }
    static std::string propsJson(const std::vector<Prop>& props) {
        if (props.empty()) return "";
        std::string s = ",\"properties\":[";
        for (size_t i = 0; i < props.size(); ++i)
            s += std::string(i ? "," : "") + "{\"name\":\"" + props[i].name + "\",\"type\":\"" + props[i].type +
                 "\",\"value\":" + props[i].json + "}";
        return s + "]";
    }

    int w_, h_;
    int next_ = 1;
    std::vector<std::string> objects_;
};

// A sound two-storey house, 30 units wide: ground floor 1..29 between boundary
// walls, the upper floor 6..24 inside house walls, one flight 10..18 (entered on
// the left unless told), a door at each end of the ground floor, a bookcase and
// a start. Tests break one thing at a time.
inline TiledMap smallHouse(const std::string& entry = "left") {
    const double s = TiledMap::kStorey;
    TiledMap m(30, 14);
    m.floor(0, 1, 29);                     // id 1
    m.floor(1, 6, 24);                     // id 2
    m.wall(0, 1, 0, 2 * s + 1);            // id 3
    m.wall(29, 30, 0, 2 * s + 1);          // id 4
    m.wall(0, 30, 2 * s, 2 * s + 1);       // id 5: roof
    m.wall(5, 6, 3.5, 2 * s);              // id 6
    m.wall(24, 25, 3.5, 2 * s);            // id 7
    m.stairs(0, 10, 18, entry);            // id 8
    m.door(0, 6, -3);                      // id 9
    m.door(0, 24, 3);                      // id 10
    m.point("Bookcase", 21, 0);            // id 11
    m.point("HeroStart", 14, s);           // id 12
    return m;
}

}  // namespace vtest
