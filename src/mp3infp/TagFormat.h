#pragma once
// One kind of music file: its field names, how they are read, and how values
// set on them are written back. Values are UTF-8.

#include <map>
#include <optional>
#include <string>

namespace sorakin::tags {

using FieldValues = std::map<std::string, std::string>;

class TagFormat {
public:
    virtual ~TagFormat() = default;

    virtual int Kind() const = 0;
    // Reads every field of the file; false when it cannot be read as this kind.
    virtual bool Read(const std::string& path) = 0;

    std::optional<std::string> Get(const std::string& field) const;
    // Keeps a value for Save; false when the field is not this kind's or cannot hold it.
    bool Set(const std::string& field, const std::string& value);
    // Reads the file afresh, writes the kept values into it and reads them back;
    // false on any failure.
    bool Save(const std::string& path);

protected:
    // The text the field will read as once it holds value (a field may cut it),
    // nullopt when it cannot hold it. An empty value removes the field.
    virtual std::optional<std::string> Accept(const std::string& field, const std::string& value) = 0;
    virtual bool Write(const std::string& path, const FieldValues& pending) = 0;

    FieldValues m_values;

private:
    FieldValues m_pending;
    FieldValues m_expected; // what each set field reads as once saved
};

} // namespace sorakin::tags
