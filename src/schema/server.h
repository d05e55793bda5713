#pragma once

#include "core/connection.h"

#include <QString>
#include <QStringList>

// The server objects of a work environment: stored functions, triggers and views, kept as .sql
// files in the program and created by the builders below.
//
// Conventions for every server object file:
// - One object per file, src/schema/server/<theme>/<Name>.sql, themes general, login, views,
//   documents, functions, triggers, types. The file's base name is the object's name exactly as the
//   build order lists write it (COMPROBA_ACTU.sql, Pqt.sql, COMPEXIS_PRIN_INSERT.sql); it is
//   found by that name, in any letter case, anywhere under :/server/. Two files of one name are
//   refused by the builders.
// - PostgreSQL with the environment's tables in brackets ([COMPROBA_PRIN]), also inside the
//   dollar-quoted body: the builders resolve them through the table-name map (Trad_obj) when
//   they create the object, so that a redirected table is the one the object reads. Bracketed
//   names inside string literals stay as written. Column names unquoted (they fold to lower
//   case), the environment's own functions called unqualified (Pqt(...), not public.Pqt), no
//   "->" markers; keep "->" inside the dollar-quoted body, since the text outside it passes
//   through the client dialect rewriting on its way to the server.
// - Dates arrive as text (parameters and packet fields) and are read with Fech_txt only.
// - The whole file is sent as one text and may hold several statements, each ending in ";"
//   (the server runs them in order); bodies are dollar-quoted ($$ ... $$ or $body$ ... $body$),
//   so semicolons inside them need no care. Leading "--" comment lines are fine.
// - Functions and procedures: CREATE FUNCTION name(...) ... LANGUAGE plpgsql, never OR REPLACE
//   (the builder drops every object of that name first). The name is unquoted, so it folds to
//   lower case. Every procedure becomes a function, since clients call them as
//   "select * from public.name($1, ...)" (Ejec_prc / Ejec_ret / Ejec_rst) with text parameters
//   of unknown type: one that returns nothing RETURNS void, one that returns a value RETURNS it,
//   one that returns one row RETURNS TABLE (...). No overloads, so that every unknown argument
//   resolves to the one parameter type. Parameters are named p_ + the tag in lower case
//   (@Comp -> p_comp), variables v_..., so that no name clashes with a column. The columns of
//   RETURNS TABLE are variables too: qualify the table columns of the same name, or begin the
//   body with "#variable_conflict use_column".
// - PostgreSQL ignores the widths of parameter types: where a value must be cut to a width, cut
//   it with left(..., n). Row packets and other long texts are `text` parameters.
// - A view file holds only the select of the view (no CREATE VIEW): Vist_sqv creates it through
//   Crea_vst, which drops a view of the same name first.
// - A trigger file holds its trigger function and its trigger, both named as the trigger:
//     CREATE FUNCTION COMPEXIS_PRIN_INSERT() RETURNS trigger LANGUAGE plpgsql AS $$ ... $$;
//     CREATE TRIGGER COMPEXIS_PRIN_INSERT AFTER INSERT ON COMPEXIS_PRIN
//         FOR EACH ROW EXECUTE FUNCTION COMPEXIS_PRIN_INSERT();
//   Always row-level (FOR EACH ROW), so a statement over several rows acts on each of them.
// - A type file holds one CREATE TYPE name AS (...): a composite type that a procedure's body
//   declares, so that the rows it carries from one statement to the next have named fields.
//   Proc_sqv drops and creates the types before the procedures; no table column and no
//   parameter uses one, so that dropping it takes nothing with it.
// - A missing file does not stop a rebuild: every object whose file exists is created, and
//   missingServerObjects() names the others.
namespace velmor {

// The objects each builder creates, in its order.
const QStringList& serverTypes();          // Proc_sqv, before the procedures that declare them
const QStringList& commercialProcedures(); // Proc_sqv
const QStringList& generalProcedures();    // Proc_sqg
const QStringList& commercialTriggers();   // Trig_sqv (Trig_sqs creates INFORMES_PRIN_INSERT first)
const QStringList& viewFamilies();         // Vist_sqv with the empty family, in order
// The views of a family in their order ("COMPROBA" -> COMPROBA_VIEW, COMPARTI_VIEW); empty for
// an unknown family.
QStringList viewsOfFamily(const QString& family);

// The stored text of an object found by name; empty when there is no such file.
QString serverObjectText(const QString& name);
// Objects of the lists above whose file the program lacks.
QStringList missingServerObjects();

// The builders. Every one runs inside the caller's transaction, or in one of its own when there
// is none, so that it creates all of its objects or none (a failure leaves the previous objects
// in place). On a connection that is not the server they do nothing and succeed.
//
// Proc_sqs drops every function, procedure and trigger of the environment (not those of
// extensions) and runs Proc_sqv; Proc_sqv creates the types, then the commercial procedures and
// functions; Proc_sqg the general procedures; Trig_sqs drops every trigger with its function, creates
// INFORMES_PRIN_INSERT and runs Trig_sqv; Trig_sqv creates the commercial triggers; Vist_sqv the
// views of a family (empty: all), with the views that read them; Stpr_usr drops the user-defined
// objects and installs each STPRTRIG_PRIN row, reporting a row that the server refuses with its
// code and going on with the others. A builder creating an object drops whatever has its name
// first, so each one can also run on its own.
bool Proc_sqs(const ConnectionPtr& cnx);
bool Proc_sqv(const ConnectionPtr& cnx);
bool Proc_sqg(const ConnectionPtr& cnx, const QString& unused = {});
bool Trig_sqs(const ConnectionPtr& cnx);
bool Trig_sqv(const ConnectionPtr& cnx);
bool Vist_sqv(const ConnectionPtr& cnx, const QString& family);
bool Stpr_usr(const ConnectionPtr& cnx);

// Drops every view and trigger of the environment (not those of extensions), for a change of
// tables that they would stand in the way of or fire during; the builders make them again.
bool dropViewsAndTriggers(const ConnectionPtr& cnx);

// The whole server side after the tables and keys, in the order of every full build: Vist_sqv
// (all), Proc_sqs, Proc_sqg, Trig_sqs, Stpr_usr; one transaction, all or nothing.
bool rebuildServerObjects(const ConnectionPtr& cnx);

} // namespace velmor
