#pragma once
// Query definitions: the target table, the tables that may be joined to it, and every field a
// query generator offers. Generators share one definitions component and only read it.

#include <array>
#include <typeinfo>

#include "AnsiString.h"
#include "Component.h"
#include "SettingsText.h"
#include "StringList.h"

namespace vux {

// Entry index of list, or empty text when the list is shorter (lists of the definitions may be
// shorter than the list that counts the entries).
AnsiString EntryOf(const TStringList& list, int index);

// The table part (before the backslash) and the column part (after it) of a TAC entry; a TAC
// without a backslash (a virtual field, "$Virtual") has no table part and is all column.
AnsiString TacTable(std::string_view tac);
AnsiString TacColumn(std::string_view tac);

// Parallel string lists under published names; entry i of each list describes item i.
template <size_t N>
class TParallelLists : public TPersistent {
public:
    static constexpr size_t kListCount = N;

    // The published names, in published order.
    virtual const std::array<const char*, N>& ListNames() const = 0;
    TStringList& List(size_t index) { return lists_[index]; }
    const TStringList& List(size_t index) const { return lists_[index]; }

    // Copies every list of another object of the same class.
    void Assign(const TPersistent& source) override {
        const auto* other = dynamic_cast<const TParallelLists*>(&source);
        if (!other || typeid(*other) != typeid(*this)) return TPersistent::Assign(source);
        lists_ = other->lists_;
    }
    // Replaces every list by the stored setting prefix + its name (absent settings: empty).
    void LoadSettings(const TSettingsText& settings, const std::string& prefix) {
        for (size_t i = 0; i < N; ++i) lists_[i] = settings.List(prefix + ListNames()[i]);
    }

private:
    std::array<TStringList, N> lists_;
};

// The joinable tables. ComplexJoin, SlaveField and MasterField may be shorter than Table.
class TTableData : public TParallelLists<6> {
public:
    enum { kTable, kJoinAlias, kCaption, kComplexJoin, kSlaveField, kMasterField };
    const std::array<const char*, 6>& ListNames() const override;

    TStringList& Table() { return List(kTable); }
    TStringList& JoinAlias() { return List(kJoinAlias); }
    TStringList& Caption() { return List(kCaption); }
    TStringList& ComplexJoin() { return List(kComplexJoin); }
    TStringList& SlaveField() { return List(kSlaveField); }
    TStringList& MasterField() { return List(kMasterField); }
    const TStringList& Table() const { return List(kTable); }
    const TStringList& JoinAlias() const { return List(kJoinAlias); }
    const TStringList& Caption() const { return List(kCaption); }
    const TStringList& ComplexJoin() const { return List(kComplexJoin); }
    const TStringList& SlaveField() const { return List(kSlaveField); }
    const TStringList& MasterField() const { return List(kMasterField); }

    int Count() const { return Table().Count(); }
    // The table whose Caption equals caption without regard to case; -1 when none does.
    int IndexOfCaption(std::string_view caption) const { return Caption().IndexOf(caption); }
};

// The fields offered; TAC counts them. SelectCode, EditParams, WhereCode and CastAS may be shorter.
class TFieldData : public TParallelLists<9> {
public:
    enum { kCaption, kTAC, kSelectCode, kPermissions, kTests, kEditor, kEditParams, kWhereCode, kCastAS };
    const std::array<const char*, 9>& ListNames() const override;

    TStringList& Caption() { return List(kCaption); }
    TStringList& TAC() { return List(kTAC); }
    TStringList& SelectCode() { return List(kSelectCode); }
    TStringList& Permissions() { return List(kPermissions); }
    TStringList& Tests() { return List(kTests); }
    TStringList& Editor() { return List(kEditor); }
    TStringList& EditParams() { return List(kEditParams); }
    TStringList& WhereCode() { return List(kWhereCode); }
    TStringList& CastAS() { return List(kCastAS); }
    const TStringList& Caption() const { return List(kCaption); }
    const TStringList& TAC() const { return List(kTAC); }
    const TStringList& SelectCode() const { return List(kSelectCode); }
    const TStringList& Permissions() const { return List(kPermissions); }
    const TStringList& Tests() const { return List(kTests); }
    const TStringList& Editor() const { return List(kEditor); }
    const TStringList& EditParams() const { return List(kEditParams); }
    const TStringList& WhereCode() const { return List(kWhereCode); }
    const TStringList& CastAS() const { return List(kCastAS); }

    int Count() const { return TAC().Count(); }
    // The first field whose Caption equals caption without regard to case; -1 when none does.
    int IndexOfCaption(std::string_view caption) const { return Caption().IndexOf(caption); }
};

class TvuxEUQGDefs : public TComponent {
public:
    explicit TvuxEUQGDefs(TComponent* owner = nullptr) : TComponent(owner) {}

    const AnsiString& Target() const { return target_; }
    void SetTarget(const AnsiString& target) { target_ = target; }
    const TTableData& TableList() const { return tableList_; }
    TTableData& TableList() { return tableList_; }
    void SetTableList(const TTableData& tables) { tableList_.Assign(tables); }
    const TFieldData& FieldList() const { return fieldList_; }
    TFieldData& FieldList() { return fieldList_; }
    void SetFieldList(const TFieldData& fields) { fieldList_.Assign(fields); }
    const AnsiString& SessionName() const { return sessionName_; }
    void SetSessionName(const AnsiString& name) { sessionName_ = name; }
    const AnsiString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const AnsiString& name) { databaseName_ = name; }

    // Copies names, target and both lists from another definitions component; any other source
    // changes nothing.
    void Assign(const TPersistent& source) override;

    // Replaces every setting by the stored settings (names "Target", "SessionName",
    // "DatabaseName", "TableList.<list>" and "FieldList.<list>"); absent settings become empty.
    void LoadSettings(const TSettingsText& settings);

private:
    AnsiString target_, sessionName_, databaseName_;
    TTableData tableList_;
    TFieldData fieldList_;
};

} // namespace vux
